<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>PropertiesDialog</name>
    <message>
        <source>属性</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>位置:</source>
        <translation>Location:</translation>
    </message>
    <message>
        <source>大小:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>修改时间:</source>
        <translation>Modified:</translation>
    </message>
    <message>
        <source>访问时间:</source>
        <translation>Accessed:</translation>
    </message>
    <message>
        <source>状态更改时间:</source>
        <translation>Status changed:</translation>
    </message>
    <message>
        <source>权限:</source>
        <translation>Permissions:</translation>
    </message>
    <message>
        <source>所有者:</source>
        <translation>Owner:</translation>
    </message>
    <message>
        <source>组:</source>
        <translation>Group:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
