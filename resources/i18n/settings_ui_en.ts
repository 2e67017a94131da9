<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CDisplayPage</name>
    <message>
        <source>字体:</source>
        <translation>Font style:</translation>
    </message>
    <message>
        <source>字体大小:</source>
        <translation>Font size:</translation>
    </message>
    <message>
        <source>突出显示修改的字节</source>
        <translation>Highlight modified bytes</translation>
    </message>
    <message>
        <source>每行字节数:</source>
        <translation>Bytes per line:</translation>
    </message>
    <message>
        <source>字节组:</source>
        <translation>Bytes per group:</translation>
    </message>
    <message>
        <source>偏移量长度:</source>
        <translation>Offset length:</translation>
    </message>
    <message>
        <source>文本:</source>
        <translation>Character set:</translation>
    </message>
</context>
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
    <message>
        <source>重新打开文件时显示它的书签</source>
        <translation>Show a file&apos;s bookmarks again when it is reopened</translation>
    </message>
</context>
<context>
    <name>CSettingsDialog</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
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
