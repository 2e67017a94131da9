<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AlignmentDialog</name>
    <message>
        <source>结构比对</source>
        <translation>Structure Alignment</translation>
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
        <source>请设置结构比:</source>
        <translation>Member alignment:</translation>
    </message>
</context>
<context>
    <name>HeaderImportDialog</name>
    <message>
        <source>结构比对</source>
        <translation>Structure Alignment</translation>
    </message>
    <message>
        <source>编译器默认</source>
        <translation>The compiler&apos;s own</translation>
    </message>
    <message>
        <source>目标平台:</source>
        <translation>Target:</translation>
    </message>
    <message>
        <source>结构比:</source>
        <translation>Alignment:</translation>
    </message>
    <message>
        <source>包含文件夹 (以 ; 分隔):</source>
        <translation>Include folders (separated by ;):</translation>
    </message>
    <message>
        <source>宏定义 (以 ; 分隔):</source>
        <translation>Macro definitions (separated by ;):</translation>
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
    <name>QuickViewPane</name>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>二进制</source>
        <translation>Binary</translation>
    </message>
    <message>
        <source>UTF-8 字符</source>
        <translation>UTF-8 character</translation>
    </message>
    <message>
        <source>UTF-16 字符</source>
        <translation>UTF-16 character</translation>
    </message>
    <message>
        <source>字节的二进制</source>
        <translation>Bits of the byte</translation>
    </message>
    <message>
        <source>DOS 日期时间</source>
        <translation>DOS date and time</translation>
    </message>
    <message>
        <source>Unix 时间 (32 位)</source>
        <translation>Unix time (32 bits)</translation>
    </message>
    <message>
        <source>Unix 时间 (64 位)</source>
        <translation>Unix time (64 bits)</translation>
    </message>
    <message>
        <source>字节顺序:</source>
        <translation>Byte order:</translation>
    </message>
    <message>
        <source>小字节序</source>
        <translation>Little-endian</translation>
    </message>
    <message>
        <source>大字节序</source>
        <translation>Big-endian</translation>
    </message>
</context>
<context>
    <name>RenameDialog</name>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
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
        <source>结构名称是现有的</source>
        <translation>Existing name:</translation>
    </message>
    <message>
        <source>新名称:</source>
        <translation>New name:</translation>
    </message>
</context>
<context>
    <name>StructureEditorDialog</name>
    <message>
        <source>结构</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>排列:</source>
        <translation>Array:</translation>
    </message>
    <message>
        <source>添加项目</source>
        <translation>Add Member</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>增加结构</source>
        <translation>Add Structure</translation>
    </message>
    <message>
        <source>保存结构</source>
        <translation>Save Structure</translation>
    </message>
    <message>
        <source>导入结构</source>
        <translation>Import Structure</translation>
    </message>
    <message>
        <source>删除结构</source>
        <translation>Delete Structure</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>结构名字:</source>
        <translation>Structure name:</translation>
    </message>
    <message>
        <source>结构成员对齐:</source>
        <translation>Member alignment:</translation>
    </message>
    <message>
        <source>结构类型:</source>
        <translation>Structure type:</translation>
    </message>
    <message>
        <source>新项目</source>
        <translation>New Member</translation>
    </message>
    <message>
        <source>项目名字:</source>
        <translation>Member name:</translation>
    </message>
    <message>
        <source>类型:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>尺寸</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>被添加项目</source>
        <translation>Members</translation>
    </message>
    <message>
        <source>被添加结构:</source>
        <translation>Structures:</translation>
    </message>
    <message>
        <source>当您添加后，删除或修改项目，请单击 &apos; 保存结构 &apos; 保存结果.</source>
        <translation>After you add, delete or change members, click &apos;Save Structure&apos; to keep the changes.</translation>
    </message>
</context>
<context>
    <name>StructurePane</name>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>偏移量</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>结构</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>%1 已存在。
要替换它吗?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>确定要清除所有结构吗? 此操作无法撤消.</source>
        <translation>Are you sure you want to clear all structures? This cannot be undone.</translation>
    </message>
</context>
</TS>
