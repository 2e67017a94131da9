<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CGeneralPage</name>
    <message>
        <source>保存时生成备份</source>
        <translation>Make a backup when saving</translation>
    </message>
    <message>
        <source>提示备份</source>
        <translation>Ask before making a backup</translation>
    </message>
    <message>
        <source>添加Dravik成鼠标右键菜单</source>
        <translation>Add Dravik to the file manager&apos;s context menu</translation>
    </message>
    <message>
        <source>双击鼠标左键，关闭窗口</source>
        <translation>Double-click a tab to close its window</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>界面语言(&amp;L):</source>
        <translation>Interface &amp;language:</translation>
    </message>
    <message>
        <source>重新启动后生效</source>
        <translation>(applies at the next start)</translation>
    </message>
</context>
</TS>
