#!/usr/bin/env python3
"""The desktop integration of an install: the software-centre metadata is
valid (appstreamcli validate --no-net) and names the desktop entry, which is
named by the same id; its newest release is the project's version; Dravik's
own files get their MIME types from the installed database, the desktop
entry declares each, and the desktop (GIO, as file managers ask it) opens
each of them with Dravik.

Usage: check_desktop.py BUILD_DIR PREFIX VERSION
Exit status 77 (skipped) when appstreamcli or gio is not installed."""

import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

APP_ID = "example.morvane.Dravik"
# Dravik's own files, by the name a user gives them.
OWN_FILES = [
    ("types.dkst2", "application/x-dravik-structures"),
    ("old-types.dkst", "application/x-dravik-structures-v1"),
    ("marks.dkbm", "application/x-dravik-bookmarks"),
]


def run(argv, **kwargs):
    return subprocess.run(argv, capture_output=True, text=True, **kwargs)


def check_metainfo(share, version, faults):
    path = os.path.join(share, "metainfo", APP_ID + ".metainfo.xml")
    result = run(["appstreamcli", "validate", "--no-net", path])
    problems = [line for line in result.stdout.splitlines() if line.startswith(("E:", "W:"))]
    if result.returncode != 0 or problems:
        faults.append(f"appstreamcli validate:\n{result.stdout}{result.stderr}")
    component = ElementTree.parse(path).getroot()
    if component.findtext("id") != APP_ID:
        faults.append(f"the metadata's id is {component.findtext('id')}")
    launchable = component.findtext("launchable[@type='desktop-id']")
    if not os.path.exists(os.path.join(share, "applications", launchable or "-")):
        faults.append(f"the metadata launches {launchable}, which is not installed")
    releases = [r.get("version") for r in component.iter("release")]
    if not releases or releases[0] != version:
        faults.append(f"the newest release is {releases[:1]}, the project's version {version}")
    provided = {m.text for m in component.iter("mediatype")}
    if provided != {t for _, t in OWN_FILES}:
        faults.append(f"the metadata provides the types {sorted(provided)}")


def check_entry_declares_types(share, faults):
    # Each type said by name: the catch-all application/octet-stream would
    # make Dravik their default application without declaring them.
    with open(os.path.join(share, "applications", APP_ID + ".desktop"), encoding="utf-8") as f:
        declared = next((line.split("=", 1)[1].strip().split(";") for line in f if line.startswith("MimeType=")), [])
    for _, expected in OWN_FILES:
        if expected not in declared:
            faults.append(f"the desktop entry does not declare {expected}")


def desktop_environment(prefix, home):
    return dict(os.environ, XDG_DATA_DIRS=f"{prefix}/share:/usr/share", XDG_DATA_HOME=home,
                XDG_CONFIG_HOME=home, PATH=f"{prefix}/bin:{os.environ['PATH']}")


def check_file_types(prefix, faults):
    share = os.path.join(prefix, "share")
    home = os.path.join(prefix, "home")
    files = os.path.join(prefix, "files")
    os.makedirs(home, exist_ok=True)
    os.makedirs(files, exist_ok=True)
    env = desktop_environment(prefix, home)
    for tool in (["update-mime-database", os.path.join(share, "mime")],
                 ["update-desktop-database", os.path.join(share, "applications")]):
        result = run(tool, env=env)
        if result.returncode != 0 or result.stderr.strip():
            faults.append(f"{' '.join(tool)}:\n{result.stderr}")
    for name, expected in OWN_FILES:
        path = os.path.join(files, name)
        with open(path, "wb") as f:
            f.write(bytes(range(256)))
        info = run(["gio", "info", "-a", "standard::content-type", path], env=env).stdout
        if f"standard::content-type: {expected}" not in info:
            faults.append(f"{name} is not {expected}:\n{info}")
        default = run(["gio", "mime", expected], env=env).stdout
        if f"Default application for “{expected}”: {APP_ID}.desktop" not in default:
            faults.append(f"{expected} does not open with Dravik:\n{default}")


def main():
    build, prefix, version = sys.argv[1:4]
    for tool in ("appstreamcli", "gio", "update-mime-database", "update-desktop-database"):
        if shutil.which(tool) is None:
            print(f"{tool} is not installed")
            return 77
    shutil.rmtree(prefix, ignore_errors=True)
    result = run(["cmake", "--install", build, "--prefix", prefix])
    if result.returncode != 0:
        print(f"cmake --install failed:\n{result.stdout}{result.stderr}")
        return 1
    faults = []
    check_metainfo(os.path.join(prefix, "share"), version, faults)
    check_entry_declares_types(os.path.join(prefix, "share"), faults)
    check_file_types(prefix, faults)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
