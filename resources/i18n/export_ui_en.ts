<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CExportDlg</name>
    <message>
        <source>输出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>文件:</source>
        <translation>File:</translation>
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
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>保存设置</source>
        <translation>Save Settings</translation>
    </message>
    <message>
        <source>%1 已存在。
要替换它吗?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
</context>
<context>
    <name>CExportPage</name>
    <message>
        <source>每行字节数:</source>
        <translation>Bytes per line:</translation>
    </message>
    <message>
        <source>通过分组:</source>
        <translation>Group by:</translation>
    </message>
    <message>
        <source>数据类型:</source>
        <translation>Data type:</translation>
    </message>
    <message>
        <source>字节顺序:</source>
        <translation>Byte order:</translation>
    </message>
    <message>
        <source>变量名称:</source>
        <translation>Variable name:</translation>
    </message>
    <message>
        <source>行尾用 CR LF (Windows 的换行)</source>
        <translation>End lines with CR LF (Windows line ends)</translation>
    </message>
</context>
</TS>
