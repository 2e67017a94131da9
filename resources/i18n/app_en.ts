<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutDialog</name>
    <message>
        <source>关于 Dravik</source>
        <translation>About Dravik</translation>
    </message>
    <message>
        <source>&lt;b&gt;Dravik&lt;/b&gt; 十六进制编辑器&lt;br&gt;版本 %1</source>
        <translation>&lt;b&gt;Dravik&lt;/b&gt; Hex Editor&lt;br&gt;Version %1</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>CDravikView</name>
    <message>
        <source>偏移</source>
        <translation>Offset</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>(空)</source>
        <translation>(Empty)</translation>
    </message>
    <message>
        <source>书签</source>
        <translation>Bookmarks</translation>
    </message>
    <message>
        <source>保存(&amp;S)	Ctrl+S</source>
        <translation>&amp;Save	Ctrl+S</translation>
    </message>
    <message>
        <source>直接打印(&amp;D)</source>
        <translation>Print &amp;Directly</translation>
    </message>
    <message>
        <source>再次反转	Shift+F3</source>
        <translation>Find Previous	Shift+F3</translation>
    </message>
    <message>
        <source>下一个不同(&amp;D)	F7</source>
        <translation>Next &amp;Difference	F7</translation>
    </message>
    <message>
        <source>上一个不同(&amp;V)	Shift+F7</source>
        <translation>Pre&amp;vious Difference	Shift+F7</translation>
    </message>
    <message>
        <source>反转编辑状态	Ins</source>
        <translation>Toggle Insert Mode	Ins</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>关于 Dravik(&amp;A)...</source>
        <translation>&amp;About Dravik...</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>校验(&amp;K)</source>
        <translation>&amp;Checksum</translation>
    </message>
    <message>
        <source>快速浏览(&amp;Q)</source>
        <translation>&amp;Quick View</translation>
    </message>
    <message>
        <source>书签(&amp;B)</source>
        <translation>&amp;Bookmarks</translation>
    </message>
    <message>
        <source>信息(&amp;I)</source>
        <translation>&amp;Information</translation>
    </message>
    <message>
        <source>查找(&amp;F)</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>在文件中查找(&amp;N)</source>
        <translation>Fi&amp;nd in Files</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>结构查看器(&amp;S)</source>
        <translation>&amp;Structure Viewer</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>偏移(&amp;O)</source>
        <translation>&amp;Offset</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Toolbars</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>磁盘(&amp;D)</source>
        <translation>&amp;Disk</translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>选项(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>复制为(&amp;Y)</source>
        <translation>Cop&amp;y As</translation>
    </message>
    <message>
        <source>粘贴为(&amp;S)</source>
        <translation>Paste A&amp;s</translation>
    </message>
    <message>
        <source>查找(&amp;S)</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>数学(&amp;M)</source>
        <translation>&amp;Math</translation>
    </message>
    <message>
        <source>窗口(&amp;W)</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>菜单栏</source>
        <translation>Menu Bar</translation>
    </message>
    <message>
        <source>标准栏</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>选项栏</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>方向栏</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>缩放栏</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>数学栏</source>
        <translation>Math</translation>
    </message>
    <message>
        <source>偏移量: %1</source>
        <translation>Offset: %1</translation>
    </message>
    <message>
        <source>值：   %1</source>
        <translation>Value: %1</translation>
    </message>
    <message>
        <source>%1 字节</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>选卡</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>无法打开帮助文件 &quot;%1&quot;.</source>
        <translation>Cannot open the help file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>无法打开网页 %1.</source>
        <translation>Cannot open the web page %1.</translation>
    </message>
    <message>
        <source>概览条(&amp;V)</source>
        <translation>O&amp;verview Strip</translation>
    </message>
    <message>
        <source>概览条按字节类别着色(&amp;Y)</source>
        <translation>Colour Overview b&amp;y Byte Class</translation>
    </message>
    <message>
        <source>选定: %1 - %2, 长度 %3</source>
        <translation>Selection: %1 - %2, length %3</translation>
    </message>
    <message>
        <source>最近的书签(&amp;N)</source>
        <translation>Rece&amp;nt Bookmarks</translation>
    </message>
    <message>
        <source>结构(&amp;R)</source>
        <translation>St&amp;ructure</translation>
    </message>
    <message>
        <source>文本编码(&amp;X)</source>
        <translation>Te&amp;xt Encoding</translation>
    </message>
</context>
<context>
    <name>ChecksumCommand</name>
    <message>
        <source>读取文档时出错, 无法生成校验和.</source>
        <translation>An error occurred while reading the document; the checksum could not be calculated.</translation>
    </message>
</context>
<context>
    <name>CompareSession</name>
    <message>
        <source>差异 %1 / %2</source>
        <translation>Difference %1 of %2</translation>
    </message>
    <message>
        <source>两个文件相同.</source>
        <translation>The two files are equal.</translation>
    </message>
    <message>
        <source>导出差异列表</source>
        <translation>Export the List of Differences</translation>
    </message>
    <message>
        <source>文本文件 (*.txt);;所有文件 (*)</source>
        <translation>Text Files (*.txt);;All Files (*)</translation>
    </message>
    <message>
        <source>读取文件时出错, 差异列表不完整.</source>
        <translation>A file could not be read: the list of differences is incomplete.</translation>
    </message>
</context>
<context>
    <name>Framework</name>
    <message>
        <source>无标题</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>是否保存对 %1 的更改?</source>
        <translation>Save changes to %1?</translation>
    </message>
    <message>
        <source>无法打开文档。</source>
        <translation>The document could not be opened.</translation>
    </message>
    <message>
        <source>无法打开文档。

文件：%1
原因：%2</source>
        <translation>The document could not be opened.

File: %1
Reason: %2</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All Files (*)</translation>
    </message>
</context>
</TS>
