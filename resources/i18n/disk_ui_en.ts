<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CCopySectorsDlg</name>
    <message>
        <source>复制区段</source>
        <translation>Copy Sectors</translation>
    </message>
    <message>
        <source>复制从</source>
        <translation>Copy From</translation>
    </message>
    <message>
        <source>驱动器:</source>
        <translation>Drive:</translation>
    </message>
    <message>
        <source>起始扇区:</source>
        <translation>First sector:</translation>
    </message>
    <message>
        <source>结束扇区:</source>
        <translation>Last sector:</translation>
    </message>
    <message>
        <source>扇区数:</source>
        <translation>Number of sectors:</translation>
    </message>
    <message>
        <source>大小(字节):</source>
        <translation>Size (bytes):</translation>
    </message>
    <message>
        <source>复制到</source>
        <translation>Copy To</translation>
    </message>
</context>
<context>
    <name>COpenDriveDlg</name>
    <message>
        <source>打开驱动器</source>
        <translation>Open Drive</translation>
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
        <source>设备</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>分区名</source>
        <translation>Partition Name</translation>
    </message>
    <message>
        <source>卷标</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>文件系统</source>
        <translation>File System</translation>
    </message>
    <message>
        <source>挂载点</source>
        <translation>Mounted At</translation>
    </message>
</context>
<context>
    <name>CRestoreSectorsDlg</name>
    <message>
        <source>还原区段</source>
        <translation>Restore Sectors</translation>
    </message>
    <message>
        <source>源文件:</source>
        <translation>Source file:</translation>
    </message>
    <message>
        <source>起始扇区:</source>
        <translation>First sector:</translation>
    </message>
    <message>
        <source>结束扇区:</source>
        <translation>Last sector:</translation>
    </message>
    <message>
        <source>扇区数:</source>
        <translation>Number of sectors:</translation>
    </message>
    <message>
        <source>大小(字节):</source>
        <translation>Size (bytes):</translation>
    </message>
</context>
<context>
    <name>CSaveSectorsDlg</name>
    <message>
        <source>保存区段</source>
        <translation>Save Sectors</translation>
    </message>
    <message>
        <source>整个磁盘</source>
        <translation>Entire disk</translation>
    </message>
    <message>
        <source>起始扇区:</source>
        <translation>First sector:</translation>
    </message>
    <message>
        <source>结束扇区:</source>
        <translation>Last sector:</translation>
    </message>
    <message>
        <source>扇区数:</source>
        <translation>Number of sectors:</translation>
    </message>
    <message>
        <source>大小(字节):</source>
        <translation>Size (bytes):</translation>
    </message>
    <message>
        <source>保存到文件:</source>
        <translation>Save to file:</translation>
    </message>
</context>
<context>
    <name>SectorFieldEdits</name>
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
