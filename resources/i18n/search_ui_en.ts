<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CFindBaseDialog</name>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>全部查找</source>
        <translation>Find All</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>全部替换</source>
        <translation>Replace All</translation>
    </message>
    <message>
        <source> 选项 </source>
        <translation> Options </translation>
    </message>
    <message>
        <source> 方向 </source>
        <translation> Direction </translation>
    </message>
    <message>
        <source>向上</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>向下</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>查找类型:</source>
        <translation>Find type:</translation>
    </message>
    <message>
        <source>查找内容:</source>
        <translation>Find what:</translation>
    </message>
    <message>
        <source>16进制:</source>
        <translation>Hex:</translation>
    </message>
    <message>
        <source>%1字符串</source>
        <translation>%1 string</translation>
    </message>
</context>
<context>
    <name>CompareDialog</name>
    <message>
        <source>比较文件</source>
        <translation>Compare Files</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>文件1:</source>
        <translation>File 1:</translation>
    </message>
    <message>
        <source>文件2:</source>
        <translation>File 2:</translation>
    </message>
    <message>
        <source>比较</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>按偏移比较(&amp;O)</source>
        <translation>Compare by &amp;offset</translation>
    </message>
    <message>
        <source>对齐比较, 找出插入和删除的字节(&amp;A)</source>
        <translation>&amp;Aligned, finding inserted and deleted bytes</translation>
    </message>
</context>
<context>
    <name>DifferencePane</name>
    <message>
        <source>没有比较.</source>
        <translation>No comparison.</translation>
    </message>
    <message>
        <source>对齐比较: %1 处差异, %2 字节.</source>
        <translation>Aligned comparison: %1 differences, %2 bytes.</translation>
    </message>
    <message>
        <source>按偏移比较: %1 处差异, %2 字节.</source>
        <translation>Comparison by offset: %1 differences, %2 bytes.</translation>
    </message>
    <message>
        <source>有的区域没有找到对齐, 已按偏移比较 (标为 &quot;按偏移&quot;).</source>
        <translation>Where no alignment was found, the bytes were compared by offset (marked &quot;by offset&quot;).</translation>
    </message>
    <message>
        <source>比较已取消, 列表不完整.</source>
        <translation>The comparison was cancelled: the list is incomplete.</translation>
    </message>
    <message>
        <source>列表只显示前 %1 处.</source>
        <translation>The list shows the first %1 only.</translation>
    </message>
    <message>
        <source>改变</source>
        <translation>Changed</translation>
    </message>
    <message>
        <source>仅在文件1</source>
        <translation>Only in file 1</translation>
    </message>
    <message>
        <source>仅在文件2</source>
        <translation>Only in file 2</translation>
    </message>
    <message>
        <source>(按偏移)</source>
        <translation>(by offset)</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>偏移1</source>
        <translation>Offset 1</translation>
    </message>
    <message>
        <source>长度1</source>
        <translation>Length 1</translation>
    </message>
    <message>
        <source>偏移2</source>
        <translation>Offset 2</translation>
    </message>
    <message>
        <source>长度2</source>
        <translation>Length 2</translation>
    </message>
    <message>
        <source>使文件2与文件1相同(&amp;2)</source>
        <translation>Make File &amp;2 Equal to File 1 Here</translation>
    </message>
    <message>
        <source>使文件1与文件2相同(&amp;1)</source>
        <translation>Make File &amp;1 Equal to File 2 Here</translation>
    </message>
    <message>
        <source>导出列表(&amp;E)...</source>
        <translation>&amp;Export List...</translation>
    </message>
</context>
<context>
    <name>FindInFilesDialog</name>
    <message>
        <source>在文件中替换</source>
        <translation>Replace in Files</translation>
    </message>
    <message>
        <source>在文件中查找</source>
        <translation>Find in Files</translation>
    </message>
    <message>
        <source>查看子文件夹</source>
        <translation>Include subfolders</translation>
    </message>
    <message>
        <source>文件/文件类型:</source>
        <translation>File types:</translation>
    </message>
    <message>
        <source>目录:</source>
        <translation>Folder:</translation>
    </message>
</context>
<context>
    <name>FindInFilesPane</name>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>索引</source>
        <translation>Index</translation>
    </message>
</context>
<context>
    <name>FindResultsPane</name>
    <message>
        <source>索引</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Offset</translation>
    </message>
</context>
<context>
    <name>GoToDialog</name>
    <message>
        <source>转到区段...</source>
        <translation>Go To Sector...</translation>
    </message>
    <message>
        <source>转到...</source>
        <translation>Go To...</translation>
    </message>
    <message>
        <source>偏移:</source>
        <translation>Offset:</translation>
    </message>
    <message>
        <source>来自</source>
        <translation>From</translation>
    </message>
    <message>
        <source>第一区段</source>
        <translation>First sector</translation>
    </message>
    <message>
        <source>文件开始</source>
        <translation>Beginning of file</translation>
    </message>
    <message>
        <source>您现在的位置</source>
        <translation>Current position</translation>
    </message>
    <message>
        <source>最后一个区段(返回)</source>
        <translation>Last sector (backwards)</translation>
    </message>
    <message>
        <source>文件结尾(返回)</source>
        <translation>End of file (backwards)</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>扇区:</source>
        <translation>Sector:</translation>
    </message>
</context>
<context>
    <name>InsertBlockDialog</name>
    <message>
        <source>插入块</source>
        <translation>Insert Block</translation>
    </message>
    <message>
        <source>插入字节:</source>
        <translation>Bytes to insert:</translation>
    </message>
    <message>
        <source>请填写后面的字节(HEX):</source>
        <translation>Fill with bytes (hex):</translation>
    </message>
    <message>
        <source>随机数据</source>
        <translation>Random data</translation>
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
<context>
    <name>ReplaceFields</name>
    <message>
        <source>替换类型:</source>
        <translation>Replace type:</translation>
    </message>
    <message>
        <source>替换为:</source>
        <translation>Replace with:</translation>
    </message>
    <message>
        <source>16进制:</source>
        <translation>Hex:</translation>
    </message>
</context>
<context>
    <name>SelectBlockDialog</name>
    <message>
        <source>选择块</source>
        <translation>Select Block</translation>
    </message>
    <message>
        <source>结束(&amp;E):</source>
        <translation>&amp;End:</translation>
    </message>
    <message>
        <source>长度(&amp;L):</source>
        <translation>&amp;Length:</translation>
    </message>
    <message>
        <source>起始(&amp;S):</source>
        <translation>&amp;Start:</translation>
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
<context>
    <name>TextOptionsPage</name>
    <message>
        <source>区分大小写</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>ASCII字符串</source>
        <translation>ASCII string</translation>
    </message>
    <message>
        <source>Unicode字符串</source>
        <translation>Unicode string</translation>
    </message>
    <message>
        <source>ASCII 或 Unicode 字符串</source>
        <translation>ASCII or Unicode string</translation>
    </message>
</context>
<context>
    <name>ValueOptionsPage</name>
    <message>
        <source>小字节序</source>
        <translation>Little endian</translation>
    </message>
    <message>
        <source>大字节序</source>
        <translation>Big endian</translation>
    </message>
</context>
<context>
    <name>WrapQuestionDialog</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>不要再显示此消息</source>
        <translation>Don&apos;t show this message again</translation>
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
