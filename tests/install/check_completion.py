#!/usr/bin/env python3
"""Shell completion of dravik-cli, checked against the program itself.

bash: the completion function is run on command lines as bash hands them to
it (COMP_WORDS), once with bash-completion's helpers loaded as an installed
system has them and once without; the subcommands must be those dravik-cli
--help lists, each subcommand's options those its --help names, the values
after an option those its --help lists (a|b|c), the algorithm names those
dravik-cli checksum --help lists (and every name its default output prints). zsh: the file parses and names the same
subcommands and options.

Usage: check_completion.py BASH_FILE ZSH_FILE DRAVIK_CLI"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

BASH_COMPLETION = "/usr/share/bash-completion/bash_completion"
HELP_OPTION = re.compile(r"(?<![\w-])(--[a-z][a-z-]*|-[a-z])(?![\w-])")
HELP_CHOICES = re.compile(r"(--[a-z][a-z-]*) ([a-z0-9]+(?:\|[a-z0-9]+)+)\b")
# The pattern options every command taking a PATTERN accepts, as find does.
PATTERN_OPTIONS = {"--hex", "--text", "--encoding", "--ignore-case", "--value", "--big-endian"}

DRIVER = r'''
# compopt works only while readline completes; here it has nothing to do.
compopt() { :; }
[ "$1" = yes ] && source "$2"
source "$3"
shift 3
COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
COMP_LINE="$*"
COMP_POINT=${#COMP_LINE}
_dravik_cli dravik-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}"
'''


def run(argv, **kwargs):
    return subprocess.run(argv, capture_output=True, text=True, **kwargs)


class Program:
    def __init__(self, cli):
        self.cli = cli
        general = run([cli, "--help"]).stdout
        self.commands = re.findall(r"^  (\S+)\s", general.split("Commands:")[1], re.M)
        self.usage = {c: run([cli, c, "--help"]).stdout for c in self.commands}

    def options(self, command):
        text = self.usage[command]
        options = set(HELP_OPTION.findall(text)) | {"--help"}
        if "PATTERN" in text:
            options |= PATTERN_OPTIONS
        return options

    def choices(self):
        """(command, option, values) for every 'option a|b|c' of a usage text."""
        for command, text in self.usage.items():
            for option, values in HELP_CHOICES.findall(text):
                yield command, option, set(values.split("|"))

    def algorithms(self, folder):
        sample = os.path.join(folder, "sample.bin")
        with open(sample, "wb") as f:
            f.write(b"Dravik")
        lines = run([self.cli, "checksum", sample]).stdout.splitlines()
        printed = [line.split("  ")[0] for line in lines]
        listed = []
        for group in re.findall(r"^  (?:Classic|Digests|CRCs): (.*(?:\n    .*)*)", self.usage["checksum"], re.M):
            listed += [name.strip() for name in group.split(",")]
        return listed if set(printed) <= set(listed) else printed


def complete(bash_file, with_helpers, words, cwd):
    result = run(["bash", "--norc", "--noprofile", "-c", DRIVER, "driver",
                  "yes" if with_helpers else "no", BASH_COMPLETION, bash_file, "dravik-cli", *words], cwd=cwd)
    if result.returncode != 0 or result.stderr.strip():
        return None, result.stderr
    return {line for line in result.stdout.splitlines() if line}, ""


def unescape(words):
    return {re.sub(r"\\(.)", r"\1", w) for w in words}


def bash_cases(program, folder):
    """(words after dravik-cli, expected completions, compare unescaped)."""
    cases = [
        (["che"], {"checksum"}, False),
        ([""], set(program.commands), False),
        (["--config", "global.ini", "find-"], {c for c in program.commands if c.startswith("find-")}, False),
        (["--"], {"--config", "--help", "--version"}, False),
        (["sectors", ""], {"save", "restore", "copy"}, False),
        (["info", "da"], {"data.bin", "data-folder"}, False),
        (["find-in-files", "--hex", "41", "--dir", "da"], {"data-folder"}, False),
        (["struct", "--load", "data-folder/"], {"data-folder/lib.dkst2"}, False),
    ]
    for command in program.commands:
        cases.append(([command, "-"], program.options(command), False))
    for command, option, values in program.choices():
        cases.append(([command, option, ""], values, False))
    names = program.algorithms(folder)
    cases += [
        (["checksum", "-a", ""], set(names), True),
        (["checksum", "-a", "crc32,m"], {"crc32," + n for n in names if n.startswith("MD")}, True),
        (["checksum", "-a", "MD5,checksum\\(1"], {"MD5,Checksum(16bit)"}, True),
        (["checksum", "-a", "'sha1,Checksum(3"], {"sha1,Checksum(32bit)"}, False),
    ]
    return cases


def check_bash(bash_file, program, faults):
    with tempfile.TemporaryDirectory() as folder:
        open(os.path.join(folder, "data.bin"), "wb").close()
        os.mkdir(os.path.join(folder, "data-folder"))
        open(os.path.join(folder, "data-folder", "lib.dkst2"), "wb").close()
        modes = [True, False] if os.path.exists(BASH_COMPLETION) else [False]
        for with_helpers in modes:
            for words, expected, compare_unescaped in bash_cases(program, folder):
                got, error = complete(bash_file, with_helpers, words, folder)
                if got is not None and compare_unescaped:
                    got = unescape(got)
                if got != expected:
                    mode = "with bash-completion" if with_helpers else "plain bash"
                    faults.append(f"bash ({mode}): dravik-cli {' '.join(words)}<Tab> gives {sorted(got or [])} "
                                  f"{error}instead of {sorted(expected)}")
        # What the shell inserts must be a word it reads back as the name.
        got, _ = complete(bash_file, False, ["checksum", "-a", "Checksum(8"], folder)
        for word in got or []:
            echoed = run(["bash", "-c", f"printf '%s' {word}"]).stdout
            if echoed != "Checksum(8bit)":
                faults.append(f"bash: the completion {word} reads back as {echoed!r}")


def check_zsh(zsh_file, program, faults):
    if shutil.which("zsh"):
        result = run(["zsh", "-n", zsh_file])
        if result.returncode != 0:
            faults.append(f"zsh cannot read {zsh_file}:\n{result.stderr}")
    with open(zsh_file, encoding="utf-8") as f:
        text = f.read()
    listed = set(re.findall(r"^\s+'([a-z-]+):", text, re.M))
    if listed != set(program.commands):
        faults.append(f"zsh lists the commands {sorted(listed)}, dravik-cli --help {sorted(program.commands)}")
    branches = dict(re.findall(r"^\s{8}([a-z-]+)\)(.*?);;", text, re.M | re.S))
    pattern = re.search(r"pattern=\((.*?)\)\n", text, re.S).group(1)
    for command in program.commands:
        branch = branches.get(command, "")
        if "$pattern" in branch:
            branch += pattern
        named = set(re.findall(r"(?<![\w-])(--[a-z][a-z-]*|-[a-z])(?=\[)", branch))
        expected = program.options(command) - {"--help"}
        if named != expected:
            faults.append(f"zsh: {command} offers {sorted(named)}, --help names {sorted(expected)}")


def main():
    bash_file, zsh_file, cli = (os.path.abspath(a) for a in sys.argv[1:4])
    program = Program(cli)
    faults = []
    if not PATTERN_OPTIONS <= set(HELP_OPTION.findall(program.usage["find"])):
        faults.append(f"find --help no longer names all of {sorted(PATTERN_OPTIONS)}")
    check_bash(bash_file, program, faults)
    check_zsh(zsh_file, program, faults)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
