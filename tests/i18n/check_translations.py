#!/usr/bin/env python3
"""Checks the interface's English translations (resources/i18n/*_en.ts).

1. Every message has a finished, non-empty English text without Chinese
   characters; the English keeps the source's %1..%9 and %n placeholders, its
   tab-separated accelerator part, and an & mnemonic where the source has one.
2. The files are up to date with the code: lupdate run into copies adds no
   message (a text wrapped for translation but never translated would stay
   Chinese at run time).

Usage: check_translations.py SOURCE_ROOT LUPDATE_SCRIPT
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

CHINESE = re.compile(r'[\u3000-\u303f\u3400-\u9fff\uff00-\uffef]')
PLACEHOLDER = re.compile(r'%(?:[1-9]|n)')


def messages(path):
    root = ET.parse(path).getroot()
    for context in root.iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            source = message.findtext('source') or ''
            translation = message.find('translation')
            yield name, source, translation


def accelerator(text):
    return text.split('\t', 1)[1] if '\t' in text else None


def has_mnemonic(text):
    return re.search(r'&(?!&)\S', text.replace('&&', '')) is not None


def problems_of(path):
    problems = []
    for context, source, translation in messages(path):
        where = '%s: %s: %r' % (os.path.basename(path), context, source)
        if translation is None or translation.get('type') in ('unfinished', 'vanished', 'obsolete'):
            problems.append(where + ' is not translated')
            continue
        text = translation.text or ''
        if not text.strip():
            problems.append(where + ' has an empty translation')
        elif CHINESE.search(text):
            problems.append(where + ' has Chinese in its translation %r' % text)
        elif sorted(PLACEHOLDER.findall(text)) != sorted(PLACEHOLDER.findall(source)):
            problems.append(where + ' changes the placeholders: %r' % text)
        elif accelerator(text) != accelerator(source):
            problems.append(where + ' changes the accelerator: %r' % text)
        elif has_mnemonic(source) and not has_mnemonic(text):
            problems.append(where + ' loses its mnemonic: %r' % text)
    return problems


def stale(root, update_script):
    """The messages lupdate would add to copies of the files."""
    folder = os.path.join(root, 'resources', 'i18n')
    with tempfile.TemporaryDirectory() as scratch:
        copy = os.path.join(scratch, 'tree')
        # Only the sources and the .ts files are needed for lupdate.
        shutil.copytree(root, copy, ignore=shutil.ignore_patterns('build*', '.git', '*.png', 'help'))
        result = subprocess.run([os.path.join(copy, 'scripts', os.path.basename(update_script))],
                                capture_output=True, text=True)
        if result.returncode != 0:
            return ['lupdate failed: ' + result.stderr.strip()]
        found = []
        for name in sorted(os.listdir(folder)):
            if not name.endswith('.ts'):
                continue
            before = {(c, s) for c, s, _ in messages(os.path.join(folder, name))}
            after = {(c, s) for c, s, _ in messages(os.path.join(copy, 'resources', 'i18n', name))}
            found += ['%s: %s: %r is in the code but not in the file (run scripts/update_translations)' % (name, c, s)
                      for c, s in sorted(after - before)]
            found += ['%s: %s: %r is no longer in the code (run scripts/update_translations)' % (name, c, s)
                      for c, s in sorted(before - after)]
        return found


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    root, update_script = sys.argv[1], sys.argv[2]
    folder = os.path.join(root, 'resources', 'i18n')
    problems = []
    for name in sorted(os.listdir(folder)):
        if name.endswith('.ts'):
            problems += problems_of(os.path.join(folder, name))
    problems += stale(root, update_script)
    for problem in problems:
        print(problem)
    if problems:
        sys.exit('%d translation problem(s)' % len(problems))
    print('translations complete and up to date')


if __name__ == '__main__':
    main()
