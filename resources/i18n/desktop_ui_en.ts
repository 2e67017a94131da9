<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>HelpWindow</name>
    <message>
        <source>Dravik 帮助</source>
        <translation>Dravik Help</translation>
    </message>
    <message>
        <source>后退</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>前进</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>在网页浏览器中打开</source>
        <translation>Open in Web Browser</translation>
    </message>
    <message>
        <source>在本页中查找</source>
        <translation>Find in this page</translation>
    </message>
    <message>
        <source>无法打开 &quot;%1&quot;.</source>
        <translation>Cannot open &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>无法在网页浏览器中打开 &quot;%1&quot;.</source>
        <translation>Cannot open &quot;%1&quot; in a web browser.</translation>
    </message>
</context>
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
