#!/usr/bin/env python3
"""Generates resources/stringtable_data.cpp: the message texts by string id and
the menu texts by command id, collected from a Markdown design document, each
table in Chinese (the source texts) and in English; and resources/messageids.h:
a named constant (msg::Name) for every message id.

Usage: scripts/gen_strings.py DOCUMENT.md [OUTPUT.cpp [HEADER.h]]

Without OUTPUT.cpp the table is printed and no header is written; with it the
header goes beside it as messageids.h unless HEADER.h names another path.
The names come from scripts/message_names.txt ("61494 CannotSave" lines): a
message id without a name, a name given twice, a malformed line or a name for
an id that is not in the table stops the generator with an error and nothing
is written.

Where the texts are found:
  - inline:  61478 "text"          (an id followed by its quoted text)
             "text" (string 61472  (a quoted text naming its id after it)
             "text" save 57603     (a popup menu's entry, its text before its command)
             61582 (...), 61583 (...) and 61584 (...), whose texts ...: "a", "b", "c"
  - tables:  | 61536 | "text" | ...        (an id cell followed by a text cell;
                                          "| 57607, 57608 | "text" |" gives both)
             | 32918 | "text" | ...        (a command id cell followed by its menu text)
Escapes inside quoted texts (\\n, \\t, \\", \\\\) become the real characters; any
other backslash is kept (paths such as "struct\\default.dkst2").

The same id quoted with two different texts is a conflict: the longer text is
kept and the conflict is printed on stderr, so a reviewer sees every one.

The English texts come from resources/strings_en.txt ("ID<TAB>text" lines,
escapes \\n \\t \\\\). The generator stops with an error, and writes nothing,
when a Chinese text has no English, when an English text has an id the Chinese
tables do not, or when an English text differs from its Chinese one in what
the program relies on: the printf conversions (the same ones in the same
order), the accelerator after a menu text's tab, the presence of an '&'
mnemonic; or when it is empty or holds CJK characters.
"""

import os
import re
import sys

MESSAGE_IDS = range(61440, 61600)
COMMAND_IDS = [range(32768, 33000), range(33000, 34000), range(57344, 60000)]

QUOTED = r'"((?:[^"\\\n]|\\.)*)"'


def is_command(number):
    return any(number in r for r in COMMAND_IDS)


def unescape(text):
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == '\\' and i + 1 < len(text) and text[i + 1] in 'nt"\\':
            out.append({'n': '\n', 't': '\t', '"': '"', '\\': '\\'}[text[i + 1]])
            i += 2
            continue
        out.append(c)
        i += 1
    return ''.join(out)


class Collector:
    def __init__(self):
        self.texts = {}      # id -> text
        self.sources = {}    # id -> list of (line, text)

    def add(self, number, text, line):
        text = unescape(text)
        self.sources.setdefault(number, []).append((line, text))
        old = self.texts.get(number)
        if old is None or len(text) > len(old):
            self.texts[number] = text

    def conflicts(self):
        for number, seen in sorted(self.sources.items()):
            if len({t for _, t in seen}) > 1:
                yield number, seen


def split_row(line):
    # Cells of a Markdown table row; a "|" inside a quoted text stays in its cell.
    cells, cell, quoted, i = [], [], False, 0
    body = line.strip()[1:]
    while i < len(body):
        c = body[i]
        if c == '\\' and i + 1 < len(body):
            cell.append(body[i:i + 2])
            i += 2
            continue
        if c == '"':
            quoted = not quoted
        if c == '|' and not quoted:
            cells.append(''.join(cell).strip())
            cell = []
        else:
            cell.append(c)
        i += 1
    return cells


def collect(lines):
    messages, commands = Collector(), Collector()

    def route(number, text, line):
        if number in MESSAGE_IDS:
            messages.add(number, text, line)
        elif is_command(number):
            commands.add(number, text, line)

    for index, line in enumerate(lines, 1):
        if line.lstrip().startswith('|'):
            cells = split_row(line)
            for i in range(len(cells) - 1):
                # "57607, 57608": several ids sharing one text.
                if re.fullmatch(r'\d{5}(?:, \d{5})*', cells[i]):
                    m = re.match(QUOTED, cells[i + 1])
                    if m:
                        for number in cells[i].split(', '):
                            route(int(number), m.group(1), index)

        for m in re.finditer(r'\b(\d{5}) \(?' + QUOTED, line):
            route(int(m.group(1)), m.group(2), index)
        # A popup's entries: "保存" save 57603, "关闭" close 57602
        for m in re.finditer(QUOTED + r' [a-z]+ (\d{5})\b', line):
            if is_command(int(m.group(2))):
                commands.add(int(m.group(2)), m.group(1), index)
        for m in re.finditer(QUOTED + r' \(string (6\d{4})\b', line):
            messages.add(int(m.group(2)), m.group(1), index)
        # "61582 (a), 61583 (b) and 61584 (c), whose texts ...: "x", "y", "z""
        for m in re.finditer(r'((?:\b6\d{4} \([^)]*\)(?:, | and ))+\b6\d{4} \([^)]*\))(?:[^"\\]|\\.)*?: '
                             r'(' + QUOTED + r'(?:, ' + QUOTED + r')*)', line):
            numbers = [int(n) for n in re.findall(r'\b(6\d{4}) \(', m.group(1))]
            texts = re.findall(QUOTED, m.group(2))
            if len(numbers) == len(texts):
                for number, text in zip(numbers, texts):
                    messages.add(number, text, index)
    return messages, commands


def cpp_literal(text):
    # The source files are UTF-8 and so is the execution character set, so
    # Chinese texts stay readable in the generated file.
    out = ['"']
    for c in text:
        if c == '"':
            out.append('\\"')
        elif c == '\\':
            out.append('\\\\')
        elif c == '\n':
            out.append('\\n')
        elif c == '\t':
            out.append('\\t')
        elif ord(c) < 0x20 or ord(c) == 0x7F:
            out.append('\\%03o' % ord(c))
        else:
            out.append(c)
    out.append('"')
    return ''.join(out)


# Messages the program adds beside the document's table (ids after the last
# classic one). They are merged last, so a document text never overrides them.
ADDED_MESSAGES = {
    61586: '除数不能为零.',
    61587: '查找的数据太长，最多 10240 字节.',
    61588: "没有权限打开磁盘 '%s'.\n"
           "在 Debian 上, 普通用户不在 disk 组中, 所以不能读写磁盘设备. 请让管理员把您加入 disk 组"
           " (adduser 用户名 disk) 后重新登录, 或以 root 身份运行 Dravik.",
    61589: "无法读取 '%s' 的扇区 %I64d.",
    61590: "无法写入 '%s' 的扇区 %I64d.",
    61591: '内存不足，操作没有完成.',
    61592: "你真的要把扇区复制到 '%s' 吗？那里的这些扇区将被覆盖.",
    61600: '无法保存文件“%s”：保存时它已被删除或被其他程序替换，更改没有写入该文件。',
    61601: '要把文档另存为其他文件吗？',
    61602: '无法写入“%s”：%s，只能替换普通文件。没有写入任何内容。',
    61603: '它是命名管道（FIFO）',
    61604: '它是字符设备',
    61605: '它是套接字',
    61606: '它是块设备',
    61607: '它不是普通文件',
    61608: '它是文件夹',
    61609: '它已被删除或被其他程序替换',
    61620: "'%s' 是符号链接，没有替换.",
    61621: "'%s' 不是有效的16进制数据.",
    61622: "'%s' 不是有效的数字.",
    61623: "'%s' 超出了 %s 的取值范围.",
    61624: '操作失败: %s',
    61640: "'%s' 会回到正在查找的文件夹（循环），已跳过.",
    61641: "'%s' 是指向文件夹的符号链接，没有进入.",
    61642: "'%s' 是命名管道（FIFO），已跳过.",
    61643: "'%s' 是套接字，已跳过.",
    61644: "'%s' 是设备，已跳过.",
    61645: "'%s' 已在 Dravik 中打开且有未保存的更改，没有替换.",
    61646: "无法读取文件夹 '%s'，其中的文件没有查找.",
    61660: '正在输出...',
    61661: '无法输出到“%s”：它是正在编辑的文档的文件。请选择另一个文件。',
    61690: '头文件中有无法识别的内容, 下列定义在该处结束 (之前的成员保留):',
    61691: '%s, 第 %d 行: %s',
    61692: '第 %d 行: %s',
    61693: "未知的类型 '%s'",
    61694: "无法计算的数组大小 '%s'",
    61695: "无法识别的声明 '%s'",
    61696: "导入在此停止: '%s' 不是结构或联合的定义",
    61698: '... 另有 %d 行未列出.',
    61720: '剪贴板中有 %I64d 个字节, 但到扇区末尾只能写入 %I64d 个字节. 扇区的长度不能改变, 没有粘贴任何内容.',
    61721: '结构库文件已损坏, 读入在下列位置停止 (之前的定义保留):',
    61722: '文件偏移 %I64d: %s',
    61723: "枚举值 '%s' 超出了 64 位整数的范围",
    61724: "数组大小 '%s' 超出范围 (0 到 2147483647 个元素或字节)",
    61725: "缺少结束的 '}', 导入在此停止",
    61726: '文件在偏移 %I64d 处有零字节, 之后的内容没有导入',
    61727: '嵌套超过 %d 层, 更深的定义没有读入',
    61728: '记录头不完整',
    61729: '记录长度 %I64d 无效或超出了文件末尾',
    61730: '定义的内容超出了它的记录',
    61731: "损坏的文件已复制为 '%s'.",
    61650: "书签文件'%s'已损坏. 只读入了损坏处之前的 %I64d 个书签.",
    61651: '要清除这个窗口的所有书签吗？',
    61652: '要允许写入设备“%s”吗？允许后，保存会把更改直接写到这个设备上，无法撤销。',
    61653: '要把 %I64d 个扇区写入设备“%s”吗？写入后无法撤销。',
    61630: '查找不同...',
    61631: '没有更多的不同.',
    61670: 'Page %d/%d',
    61671: '没有默认打印机，无法直接打印。请先在系统中添加一台打印机，或用“打印...”选择打印到文件。',
    61672: "无法打印到 '%s'.",
    61673: '要打印 %I64d 页。要继续吗？',
    61680: "'%s' 有多个名称（硬链接），没有替换：替换会使其他名称仍显示旧内容.",
    61681: "'%s' 在替换期间被其他程序更改，没有替换.",
    61682: '无法保存文件“%s”：%s。',
    61700: "请输入书签的地址和长度.",
    61701: "书签 (地址 %s, 长度 %s) 不在文档之内: 文档共 %I64d 字节, 书签的长度至少为 1.",
    61790: "%s:%d: %s",
    61791: "... 另有 %d 个错误未列出.",
    61792: "编译器拒绝了此头文件, 没有导入任何定义.",
    61793: "编译器报告了 %d 个错误, 已保留能读取的定义.",
    61794: "此版本没有 C 编译器前端 (libclang), 头文件由简单扫描器导入.",
    61795: "编译器拒绝了此头文件 (%d 个错误).\n要保留能读取的定义吗?",
    61796: "C 编译器前端无法解析此文件.",
    # Select block; disks by their Linux names.
    61910: "起始位置 %s 不在文件中: 文件有 %I64d 个字节.",
    61911: "结束位置 %s 不在起始位置和文件末尾之间: 文件有 %I64d 个字节.",
    61912: "长度 %s 不合适: 长度至少为 1, 从起始位置起最多为 %I64d.",
    61913: "'%s' 已挂载在 %s.\n写入已挂载的文件系统可能损坏它, 而且系统看不到这些更改. 最好先卸载它.\n仍要允许写入吗?",
    # The statistics pane.
    61860: "字节统计",
    # The data inspector's edits (structures/ui/quickviewpane).
    61880: '“%s”不是 %s 能容纳的值，没有写入。',
    61881: '从插入符到文档末尾只有 %I64d 个字节，%s 需要 %d 个字节，没有写入。',
    61882: '文档是只读的，值没有写入。',
    # The document's own messages (61810-61829).
    61810: "文件“%s”已在 Dravik 之外被更改。\n\n要重新载入它吗？您在 Dravik 中未保存的更改将丢失。",
    # The list of differences of a comparison.
    61830: '差异',
    61831: '无法改变另一文件: 读取差异的字节失败.',
}


# Commands the program adds beside the document's menus, merged last as the
# messages above are.
def render_table(name, texts):
    rows = []
    for number in sorted(texts):
        rows.append('    {%d, %s},' % (number, cpp_literal(texts[number])))
    return ('const TextEntry k%s[] = {\n' % name + '\n'.join(rows) + '\n};\n')


def render_accessors(function, table):
    return ('const TextEntry* %sEntries(UiLanguage language)\n'
            '{\n    return language == UiLanguage::English ? k%sEn : k%s;\n}\n\n'
            'std::size_t %sEntryCount(UiLanguage language)\n'
            '{\n    return language == UiLanguage::English ? sizeof k%sEn / sizeof k%sEn[0]\n'
            '                                           : sizeof k%s / sizeof k%s[0];\n}\n'
            % (function, table, table, function, table, table, table, table))


def render(messages, commands, english):
    return ('// Generated by scripts/gen_strings.py; do not edit by hand.\n'
            '// own\n#include "resources/stringtable_data.h"\n\n'
            'namespace resources::detail {\n\nnamespace {\n\n'
            + render_table('Messages', messages.texts) + '\n'
            + render_table('Commands', commands.texts) + '\n'
            + render_table('MessagesEn', english.messages) + '\n'
            + render_table('CommandsEn', english.commands) + '\n'
            '}  // namespace\n\n'
            + render_accessors('message', 'Messages') + '\n'
            + render_accessors('command', 'Commands') + '\n'
            '}  // namespace resources::detail\n')


ENGLISH_FILE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'resources',
                            'strings_en.txt')


class English:
    def __init__(self):
        self.messages = {}   # id -> text
        self.commands = {}   # id -> text


def unescape_english(text):
    """Returns (text, problem) for an English line's text: \\n, \\t and \\\\ only."""
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == '\\':
            escaped = {'n': '\n', 't': '\t', '\\': '\\'}.get(text[i + 1:i + 2])
            if escaped is None:
                return None, 'unknown escape %r' % text[i:i + 2]
            out.append(escaped)
            i += 2
            continue
        out.append(c)
        i += 1
    return ''.join(out), None


def read_english(path, messages, commands):
    """Returns (English, [problem]): the texts of the file sorted into the two
    tables by where the Chinese table has their id."""
    english, problems, seen = English(), [], set()
    with open(path, encoding='utf-8') as source:
        for index, line in enumerate(source, 1):
            line = line.rstrip('\n')
            if not line.strip() or line.startswith('#'):
                continue
            where = '%s:%d' % (path, index)
            m = re.fullmatch(r'(\d{5})\t(.*)', line)
            if not m:
                problems.append('%s: expected "ID<TAB>text", got %r' % (where, line))
                continue
            number = int(m.group(1))
            text, problem = unescape_english(m.group(2))
            if problem:
                problems.append('%s: %s' % (where, problem))
                continue
            if number in seen:
                problems.append('%s: id %d has English twice' % (where, number))
                continue
            seen.add(number)
            if number in messages.texts:
                english.messages[number] = text
            elif number in commands.texts:
                english.commands[number] = text
            else:
                problems.append('%s: id %d is in neither Chinese table' % (where, number))
    return english, problems


# The conversions printf reads, as resources/formatparser.cpp reads them: a
# '%' followed by something no conversion starts with is plain text.
CONVERSION_STARTS = '-+ #0123456789.*hlLqjztIdiouxXeEfFgGaAcspn'
CONVERSION = re.compile(r'%[-+ #0]*[0-9]*(?:\.[0-9]*)?(?:hh|h|ll|l|L|I64)?[diuxXocsfFeEgG]?')


def conversions(text):
    """The conversions of a format in order, each as written ("%I64d", "%%")."""
    found, i = [], 0
    while i < len(text):
        if text[i] != '%':
            i += 1
            continue
        following = text[i + 1:i + 2]
        if following == '%':
            found.append('%%')
            i += 2
        elif following and following in CONVERSION_STARTS:
            m = CONVERSION.match(text, i)
            found.append(m.group(0))
            i = max(m.end(), i + 1)
        else:
            i += 1
    return found


def accelerator(text):
    return text.split('\t', 1)[1] if '\t' in text else None


def has_mnemonic(text):
    return re.search(r'&[^&]', text.replace('&&', '')) is not None


CJK = re.compile('[\u2e80-\u9fff\uf900-\ufaff\ufe30-\ufe4f\uff00-\uffef\U00020000-\U0003ffff]')


def check_english(messages, commands, english):
    problems = []
    for kind, chinese, translated in (('string', messages.texts, english.messages),
                                      ('command', commands.texts, english.commands)):
        for number in sorted(chinese):
            source = chinese[number]
            text = translated.get(number)
            if text is None:
                problems.append('%s %d has no English (%r)' % (kind, number, source))
                continue
            if not text:
                problems.append('%s %d: the English is empty' % (kind, number))
            if conversions(text) != conversions(source):
                problems.append('%s %d: conversions %s in the English, %s in the Chinese'
                                % (kind, number, conversions(text), conversions(source)))
            if accelerator(text) != accelerator(source):
                problems.append('%s %d: accelerator %r in the English, %r in the Chinese'
                                % (kind, number, accelerator(text), accelerator(source)))
            if kind == 'command' and has_mnemonic(text) != has_mnemonic(source):
                problems.append('command %d: the English %s a mnemonic, the Chinese %s'
                                % (number, 'has' if has_mnemonic(text) else 'lacks',
                                   'has' if has_mnemonic(source) else 'lacks'))
            if CJK.search(text):
                problems.append('%s %d: the English has CJK characters: %r' % (kind, number, text))
    return problems


NAMES_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'message_names.txt')


def read_names(path):
    """Returns ({id: name}, [problem]) from the names file."""
    names, owners, problems = {}, {}, []
    with open(path, encoding='utf-8') as source:
        for index, line in enumerate(source, 1):
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            m = re.fullmatch(r'(\d{5})\s+([A-Z][A-Za-z0-9]*)', line)
            if not m:
                problems.append('%s:%d: expected "ID Name" (CamelCase), got %r' % (path, index, line))
                continue
            number, name = int(m.group(1)), m.group(2)
            if number in names:
                problems.append('%s:%d: id %d is named twice' % (path, index, number))
            if name in owners:
                problems.append('%s:%d: name %s is already used for %d' % (path, index, name, owners[name]))
            names[number] = name
            owners.setdefault(name, number)
    return names, problems


def check_names(names, texts):
    problems = []
    for number in sorted(texts):
        if number not in names:
            problems.append('string %d has no name (%r)' % (number, texts[number]))
    for number in sorted(names):
        if number not in texts:
            problems.append('name %s is for id %d, which the table does not have' % (names[number], number))
    return problems


def render_ids(names, texts):
    width = max(len(names[n]) for n in texts)
    rows = []
    for number in sorted(texts):
        declaration = 'inline constexpr int %s = %d;' % (names[number].ljust(width), number)
        # The text as a literal keeps each comment on one line (a newline as \n,
        # never a trailing backslash).
        rows.append('%s  // %s' % (declaration, cpp_literal(texts[number])))
    return ('#pragma once\n'
            '// Generated by scripts/gen_strings.py from scripts/message_names.txt; do not\n'
            '// edit by hand. The message ids of the string table by name, each with its\n'
            '// text: loadString(msg::CannotSave), formatStringId(msg::SectorsSaved, n).\n\n'
            'namespace msg {\n\n'
            + '\n'.join(rows) + '\n\n'
            '}  // namespace msg\n')


# Menu texts the program adds or changes beside the document's (merged last):
# new commands, and access keys moved so that no two entries of one menu
# share a letter.
ADDED_COMMANDS = {
    32786: '字节(&Y)',
    32787: '短(2字节)(&H)',
    32788: '长(4字节)(&O)',
    32794: '设置(&S)',
    32844: '记事本(&P)',
    33100: '以只读方式打开(&Y)...',
    33101: '允许写入(&W)',
    33140: '下一个窗口(&N)\tCtrl+Tab',
    33141: '上一个窗口(&P)\tCtrl+Shift+Tab',
    33142: '覆盖粘贴(&O)\tCtrl+B',
    33220: '选择块(&K)...\tCtrl+E',
    # The statistics pane.
    33200: '字节统计(&A)',
    # The document's own commands (33170-33179).
    33170: '检查外部更改',
    # The list of differences of a comparison (its pane) and carrying a difference across.
    33180: '复制差异到另一文件(&Y)\tF8',
    33181: '差异列表(&L)',
}


def write(path, text):
    with open(path, 'w', encoding='utf-8') as target:
        target.write(text)


def main():
    if len(sys.argv) not in (2, 3, 4):
        sys.exit(__doc__)
    with open(sys.argv[1], encoding='utf-8') as source:
        lines = source.read().splitlines()
    messages, commands = collect(lines)
    messages.texts.update(ADDED_MESSAGES)
    commands.texts.update(ADDED_COMMANDS)
    for kind, collector in (('string', messages), ('command', commands)):
        for number, seen in collector.conflicts():
            print('%s %d has different texts (kept the longest):' % (kind, number), file=sys.stderr)
            for line, text in seen:
                print('    line %d: %r' % (line, text), file=sys.stderr)
    names, problems = read_names(NAMES_FILE)
    problems += check_names(names, messages.texts)
    english, english_problems = read_english(ENGLISH_FILE, messages, commands)
    problems += english_problems + check_english(messages, commands, english)
    if problems:
        for problem in problems:
            print('error: ' + problem, file=sys.stderr)
        sys.exit('gen_strings.py: %d problem(s); nothing written' % len(problems))
    output = render(messages, commands, english)
    if len(sys.argv) >= 3:
        header = sys.argv[3] if len(sys.argv) == 4 else os.path.join(os.path.dirname(sys.argv[2]), 'messageids.h')
        write(sys.argv[2], output)
        write(header, render_ids(names, messages.texts))
    else:
        sys.stdout.write(output)
    print('%d strings, %d commands' % (len(messages.texts), len(commands.texts)), file=sys.stderr)


if __name__ == '__main__':
    main()
