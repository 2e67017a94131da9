<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CGeneralPage</name>
    <message>
        <source>保存时生成备份</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示备份</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加Dravik成鼠标右键菜单</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>双击鼠标左键，关闭窗口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>界面语言(&amp;L):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重新启动后生效</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
