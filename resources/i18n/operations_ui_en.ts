<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>COperationDlg</name>
    <message>
        <source>小字节序</source>
        <translation>Little endian</translation>
    </message>
    <message>
        <source>大字节序</source>
        <translation>Big endian</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>整个文件</source>
        <translation>Entire file</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>操作数</source>
        <translation>Operand</translation>
    </message>
    <message>
        <source>会将数据视为:</source>
        <translation>Treat data as:</translation>
    </message>
    <message>
        <source>字节序:</source>
        <translation>Byte order:</translation>
    </message>
    <message>
        <source>值:</source>
        <translation>Value:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
