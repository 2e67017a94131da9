#!/usr/bin/env python3
"""Checks that the files of one folder include only what their layer may use.

Usage: scripts/check_includes.py SOURCE_DIR FOLDER [STAMP]

FOLDER is a folder below SOURCE_DIR (its *.h and *.cpp files are read, not
its subfolders). Every quoted include names a file by its path from the
source root; its folder must be one that FOLDER may use (RULES), or the file
itself must be one of the headers named for FOLDER (NAMED). Model folders
include no Qt header; no folder but platform/ includes an operating-system
header. On success the STAMP file is touched, so the build runs the check
again only when a file changes; on a fault every offending line is printed
and the exit status is 1, which fails the build.
"""

import os
import re
import sys

MODEL_BASE = ['settings', 'resources', 'platform']

# folder -> the folders its files may include (a folder always includes itself).
RULES = {
    # Layer 1.
    'platform': [],
    # Layer 2: the model, standard C++ and platform/ only.
    'resources': [],
    'settings': ['resources', 'platform'],
    'jobs': MODEL_BASE,
    'operations': MODEL_BASE,
    'core': ['operations'] + MODEL_BASE,
    'structures': MODEL_BASE,
    'bookmarks': MODEL_BASE,
    'checksum': ['core', 'operations', 'jobs'] + MODEL_BASE,
    'export': ['checksum', 'core', 'operations', 'jobs'] + MODEL_BASE,
    'search': ['core', 'operations', 'jobs'] + MODEL_BASE,
    # The data summary: byte counts and entropy of a document, by block.
    'stats': ['core', 'operations'] + MODEL_BASE,
    'disk': ['core', 'operations', 'jobs'] + MODEL_BASE,
    # Calculator, text editor and file properties: other programs of the desktop.
    'desktop': MODEL_BASE,
    # The command-line program: the whole model and the application-wide object.
    'cli': ['core', 'operations', 'jobs', 'structures', 'bookmarks', 'checksum', 'export', 'search', 'disk', 'stats']
           + MODEL_BASE,
    # Layer 3: the interface reaches the operating system only through the
    # model, or through the headers named below.
    'widgets': ['resources', 'settings'],
    'hexview': ['widgets', 'core', 'operations', 'structures', 'stats', 'resources', 'settings'],
    'jobs/ui': ['jobs', 'widgets', 'resources', 'settings'],
    'settings/ui': ['settings', 'widgets', 'hexview', 'resources'],
    'search/ui': ['search', 'core', 'operations', 'jobs', 'jobs/ui', 'widgets', 'hexview', 'resources', 'settings'],
    'structures/ui': ['structures', 'core', 'operations', 'widgets', 'hexview', 'resources', 'settings'],
    'operations/ui': ['operations', 'widgets', 'resources', 'settings'],
    'checksum/ui': ['checksum', 'core', 'operations', 'jobs', 'jobs/ui', 'widgets', 'resources', 'settings'],
    'bookmarks/ui': ['bookmarks', 'core', 'operations', 'widgets', 'hexview', 'resources', 'settings'],
    'desktop/ui': ['desktop', 'widgets', 'resources', 'settings'],
    'export/ui': ['export', 'widgets', 'resources', 'settings'],
    'stats/ui': ['stats', 'core', 'operations', 'widgets', 'hexview', 'resources', 'settings'],
    'disk/ui': ['disk', 'core', 'operations', 'jobs', 'jobs/ui', 'widgets', 'resources', 'settings'],
    'app/frame': ['app', 'settings/ui', 'search/ui', 'structures/ui', 'operations/ui', 'checksum/ui', 'jobs/ui',
                  'desktop/ui', 'disk/ui', 'widgets', 'hexview', 'core', 'operations', 'jobs', 'structures', 'bookmarks',
                  'checksum', 'export', 'search', 'disk', 'desktop', 'resources', 'settings'],
    'app': ['app/frame', 'settings/ui', 'search/ui', 'structures/ui', 'operations/ui', 'checksum/ui', 'bookmarks/ui', 'jobs/ui',
            'desktop/ui', 'disk/ui', 'export/ui', 'widgets', 'hexview', 'core', 'operations', 'jobs', 'structures',
            'bookmarks', 'checksum', 'export', 'search', 'disk', 'desktop', 'resources', 'settings'],
    'app/dravikopen': ['app'],
}
# The statistics pane is registered by the program (app/panes.cpp).
RULES['app'].append('stats/ui')

# folder -> single headers it may include beyond its folders, each for a reason.
NAMED = {
    'cli': ['app/frame/globalcfg.h'],             # the object dravik-cli owns
    'hexview': ['platform/codepage.h'],           # the text column's code pages
    'jobs/ui': ['platform/threadpriority.h'],     # the worker runs below normal priority
    'app': ['platform/file.h', 'platform/filesystem.h', 'platform/sharedmemory.h'],  # start-up, hand-over
    'app/frame': ['platform/filesystem.h'],       # the manual's path
}

MODEL = {'platform', 'resources', 'settings', 'jobs', 'operations', 'core', 'structures', 'bookmarks', 'stats',
         'checksum', 'export', 'search', 'disk', 'desktop', 'cli'}
# Files of app/frame that belong to the model (built without Qt).
MODEL_FILES = {'app/frame/globalcfg.h', 'app/frame/globalcfg.cpp'}

SYSTEM_HEADERS = re.compile(
    r'^(unistd\.h|fcntl\.h|sys/.*|linux/.*|dirent\.h|iconv\.h|pthread\.h|dlfcn\.h|poll\.h|termios\.h|'
    r'sched\.h|mntent\.h|libgen\.h|pwd\.h|grp\.h|signal\.h|spawn\.h|syslog\.h|windows\.h)$')
QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ANGLED = re.compile(r'^\s*#\s*include\s+<([^>]+)>')


def faults_of(root, folder, name):
    path = os.path.join(root, folder, name)
    relative = f'{folder}/{name}'
    allowed = set(RULES[folder]) | {folder}
    named = set(NAMED.get(folder, []))
    model = folder in MODEL or relative in MODEL_FILES
    if relative in MODEL_FILES:
        allowed = set(RULES['cli']) | {'app/frame', 'desktop'}  # desktop: the context-menu registration
    faults = []
    with open(path, encoding='utf-8', errors='replace') as source:
        for number, line in enumerate(source, 1):
            quoted = QUOTED.match(line)
            if quoted:
                header = quoted.group(1)
                if header in named or os.path.dirname(header) in allowed:
                    continue
                if '/' not in header and os.path.exists(os.path.join(root, folder, header)):
                    continue
                faults.append(f'{relative}:{number}: {folder}/ may not include "{header}"')
                continue
            angled = ANGLED.match(line)
            if angled:
                header = angled.group(1)
                if model and header.startswith('Q'):
                    faults.append(f'{relative}:{number}: the model may not include the Qt header <{header}>')
                elif folder != 'platform' and SYSTEM_HEADERS.match(header):
                    faults.append(f'{relative}:{number}: only platform/ includes the system header <{header}>')
    return faults


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    root, folder = argv[1], argv[2].strip('/')
    if folder not in RULES:
        print(f'check_includes: no rule for the folder "{folder}"', file=sys.stderr)
        return 2
    faults = []
    for name in sorted(os.listdir(os.path.join(root, folder))):
        if name.endswith(('.h', '.cpp')):
            faults += faults_of(root, folder, name)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    if len(argv) == 4:
        os.makedirs(os.path.dirname(argv[3]), exist_ok=True)
        with open(argv[3], 'w'):
            pass
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
