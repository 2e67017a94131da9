<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>HexRuler</name>
    <message>
        <source>偏移量</source>
        <translation>Offset</translation>
    </message>
</context>
<context>
    <name>OverviewStrip</name>
    <message>
        <source>偏移量 %1
熵 %2 位/字节</source>
        <translation>Offset %1
Entropy %2 bits per byte</translation>
    </message>
    <message>
        <source>偏移量 %1
尚未统计</source>
        <translation>Offset %1
Not counted yet</translation>
    </message>
</context>
</TS>
