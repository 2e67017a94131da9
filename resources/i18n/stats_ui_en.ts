<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>StatisticsPanel</name>
    <message>
        <source>对数刻度(&amp;L)</source>
        <translation>&amp;Logarithmic scale</translation>
    </message>
    <message>
        <source>复制表格(&amp;C)</source>
        <translation>&amp;Copy Table</translation>
    </message>
    <message>
        <source>无法读取文档.</source>
        <translation>The document cannot be read.</translation>
    </message>
    <message>
        <source>选定内容: %1 字节</source>
        <translation>Selection: %1 bytes</translation>
    </message>
    <message>
        <source>整个文档: %1 字节</source>
        <translation>Whole document: %1 bytes</translation>
    </message>
    <message>
        <source>正在统计... %1%</source>
        <translation>Counting... %1%</translation>
    </message>
    <message>
        <source>熵: %1 位/字节</source>
        <translation>Entropy: %1 bits per byte</translation>
    </message>
    <message>
        <source>%1: %2 次 (%3%)</source>
        <translation>%1: %2 times (%3%)</translation>
    </message>
</context>
</TS>
