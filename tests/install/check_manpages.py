#!/usr/bin/env python3
"""The manual pages: each renders without a warning from man, and the page of
dravik-cli cannot drift from the program. Its commands are those dravik-cli
--help lists, and the options named in each command's section are those
named by that command's --help (the general options likewise); a command
taking a PATTERN may also name the pattern options of find.

Usage: check_manpages.py MAN_FOLDER DRAVIK_CLI
Exit status 77 (skipped) when man is not installed."""

import os
import re
import shutil
import subprocess
import sys

HELP_OPTION = re.compile(r"(?<![\w-])(--[a-z][a-z-]*|-[a-z])(?![\w-])")
ROFF_OPTION = re.compile(r"(?<![\w-])\\-(\\-[a-z][a-z\\-]*|[a-z])(?![\w\\])")
IGNORED = {"--help", "-h"}  # every command's, and the page says so once
# A command that takes a PATTERN takes it as find does; its section may name
# these options even when its --help leaves them to find's.
PATTERN_OPTIONS = {"--hex", "--text", "--encoding", "--ignore-case", "--value", "--big-endian"}


def run(argv, **kwargs):
    return subprocess.run(argv, capture_output=True, text=True, **kwargs)


def help_options(text):
    return set(HELP_OPTION.findall(text)) - IGNORED


def roff_options(text):
    text = re.sub(r"\\f[BIRP]", "", text)  # font changes: \fB--all\fR
    return {"-" + option.replace("\\-", "-") for option in ROFF_OPTION.findall(text)} - IGNORED


def sections(page, level):
    """The text under each heading of the level (.SH or .SS), by name."""
    parts = {}
    name = None
    for line in page.splitlines():
        if line.startswith((".SH", ".SS")):
            if line.startswith(level):
                name = line[4:].strip().strip('"').replace("\\-", "-")
                parts[name] = ""
                continue
            if line.startswith(".SH"):
                name = None
        if name is not None:
            parts[name] += line + "\n"
    return parts


def check_rendering(folder, faults):
    env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
    for page in sorted(os.listdir(folder)):
        if not page.endswith(".1"):
            continue
        result = run(["man", "--warnings", "-l", os.path.join(folder, page)], env=env)
        if result.returncode != 0 or result.stderr.strip():
            faults.append(f"{page}: man --warnings reports:\n{result.stderr}")
        elif "NAME" not in result.stdout or "SYNOPSIS" not in result.stdout:
            faults.append(f"{page}: renders without NAME or SYNOPSIS")


def check_cli_page(folder, cli, faults):
    with open(os.path.join(folder, "dravik-cli.1"), encoding="utf-8") as f:
        page = f.read()
    general = run([cli, "--help"]).stdout
    commands = re.findall(r"^  (\S+)\s", general.split("Commands:")[1], re.M)
    documented = sections(page, ".SS")
    if set(commands) != set(documented):
        faults.append(f"dravik-cli.1 documents the commands {sorted(documented)}, "
                      f"dravik-cli --help lists {sorted(commands)}")
    for command in commands:
        usage = run([cli, command, "--help"])
        if usage.returncode != 0:
            faults.append(f"dravik-cli {command} --help failed")
            continue
        expected = help_options(usage.stdout)
        allowed = expected | (PATTERN_OPTIONS if "PATTERN" in usage.stdout else set())
        found = roff_options(documented.get(command, ""))
        if not expected <= found <= allowed:
            faults.append(f"{command}: the page names {sorted(found)}, --help names {sorted(expected)}")
    top = sections(page, ".SH")
    expected = help_options(general)
    found = roff_options(top.get("OPTIONS", "") + top.get("SYNOPSIS", ""))
    if expected != found:
        faults.append(f"general options: the page names {sorted(found)}, --help names {sorted(expected)}")


def main():
    folder, cli = (os.path.abspath(a) for a in sys.argv[1:3])
    if shutil.which("man") is None:
        print("man is not installed")
        return 77
    faults = []
    check_rendering(folder, faults)
    check_cli_page(folder, cli, faults)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
