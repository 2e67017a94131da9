#!/usr/bin/env python3
"""The Debian package made from a build tree by CPack: its name, control
fields and file list; its Depends hold the package of every library the
programs load (found independently: readelf's NEEDED entries, the loader's
cache and dpkg's file lists); and the programs, extracted with dpkg-deb -x,
run from there and tell the project's version.

Usage: check_package.py BUILD_DIR SCRATCH VERSION
Exit status 77 (skipped) when dpkg-deb or dpkg-shlibdeps is not installed."""

import glob
import os
import re
import shutil
import subprocess
import sys

PROGRAMS = ["dravik", "dravik-cli", "dravik-open"]
FILES = [
    "usr/share/man/man1/dravik.1.gz",
    "usr/share/man/man1/dravik-cli.1.gz",
    "usr/share/man/man1/dravik-open.1.gz",
    "usr/share/bash-completion/completions/dravik-cli",
    "usr/share/zsh/vendor-completions/_dravik-cli",
    "usr/share/applications/example.morvane.Dravik.desktop",
    "usr/share/metainfo/example.morvane.Dravik.metainfo.xml",
    "usr/share/mime/packages/dravik.xml",
    "usr/share/icons/hicolor/48x48/apps/dravik.png",
    "usr/share/dravik/help/en/index.html",
    "usr/share/dravik/help/zh/index.html",
]


def run(argv, **kwargs):
    return subprocess.run(argv, capture_output=True, text=True, **kwargs)


def build_package(build, scratch, faults):
    shutil.rmtree(scratch, ignore_errors=True)
    result = run(["cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", scratch])
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    packages = glob.glob(os.path.join(scratch, "*.deb"))
    if result.returncode != 0 or len(packages) != 1:
        faults.append(f"cpack made {packages}:\n{result.stdout}{result.stderr}")
        return None, arch
    return packages[0], arch


def check_control(deb, arch, version, faults):
    name = os.path.basename(deb)
    if name != f"dravik_{version}_{arch}.deb":
        faults.append(f"the package is named {name}")
    for field, expected in (("Package", "dravik"), ("Version", version), ("Architecture", arch)):
        value = run(["dpkg-deb", "-f", deb, field]).stdout.strip()
        if value != expected:
            faults.append(f"{field}: {value!r}, expected {expected!r}")


def check_contents(deb, faults):
    listing = run(["dpkg-deb", "-c", deb]).stdout.splitlines()
    entries = {}
    for line in listing:
        mode, owner, _size, _date, _time, path = line.split(None, 5)
        entries[path.removeprefix("./").rstrip("/")] = (mode, owner)
    for path, (mode, owner) in entries.items():
        if path and not (path == "usr" or path.startswith("usr/")):
            faults.append(f"the package installs {path} outside /usr")
        if owner != "root/root":
            faults.append(f"{path} belongs to {owner}")
    installed = {p.removeprefix("usr/bin/") for p in entries if p.startswith("usr/bin/")}
    if installed != set(PROGRAMS):
        faults.append(f"the package's programs are {sorted(installed)}")
    for program in PROGRAMS:
        if entries.get(f"usr/bin/{program}", ("",))[0] != "-rwxr-xr-x":
            faults.append(f"usr/bin/{program} is not an executable file")
    for path in FILES:
        if path not in entries:
            faults.append(f"the package lacks {path}")


def owning_package(library, loader_cache):
    """The package of the library as the loader finds it (tried under /usr
    and without it, as a merged /usr lists files under either)."""
    paths = loader_cache.get(library, [])
    candidates = set(paths) | {os.path.realpath(p) for p in paths}
    candidates |= {"/usr" + p for p in candidates if not p.startswith("/usr/")}
    candidates |= {p.removeprefix("/usr") for p in candidates if p.startswith("/usr/")}
    for candidate in candidates:
        result = run(["dpkg", "-S", candidate])
        if result.returncode == 0:
            return result.stdout.split(":")[0]
    return None


def check_depends(deb, root, faults):
    depends = run(["dpkg-deb", "-f", deb, "Depends"]).stdout
    named = {re.sub(r"\s*\(.*\)", "", alternative).strip()
             for part in depends.split(",") for alternative in part.split("|")}
    # The loader's libraries of the package's architecture (a 32-bit copy of
    # a library belongs to another package).
    multiarch = "/" + run(["dpkg-architecture", "-qDEB_HOST_MULTIARCH"]).stdout.strip() + "/"
    loader_cache = {}
    for line in run(["ldconfig", "-p"]).stdout.splitlines()[1:]:
        match = re.match(r"\s*(\S+) \(.*\) => (\S+)", line)
        if match and multiarch in match.group(2):
            loader_cache.setdefault(match.group(1), []).append(match.group(2))
    for program in PROGRAMS:
        dynamic = run(["readelf", "-d", os.path.join(root, "usr/bin", program)]).stdout
        for library in re.findall(r"\(NEEDED\)\s+Shared library: \[(.*)\]", dynamic):
            package = owning_package(library, loader_cache)
            if package is None:
                faults.append(f"{program} needs {library}, which no installed package holds")
            elif package not in named:
                faults.append(f"{program} needs {library} of {package}, which Depends lacks: {depends}")
    # Loaded by Qt at run time, so no binary names it.
    if "qt6-qpa-plugins" not in named:
        faults.append(f"Depends lacks Qt's platform plugins: {depends}")


def check_programs(root, version, faults):
    for program in ("dravik-cli", "dravik"):
        result = run([os.path.join(root, "usr/bin", program), "--version"], env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        if result.returncode != 0 or result.stdout.strip() != f"{program} {version}":
            faults.append(f"{program} --version from the package printed {result.stdout!r} {result.stderr!r}")


def main():
    build, scratch, version = sys.argv[1:4]
    for tool in ("dpkg-deb", "dpkg-shlibdeps", "cpack", "readelf"):
        if shutil.which(tool) is None:
            print(f"{tool} is not installed")
            return 77
    faults = []
    deb, arch = build_package(build, scratch, faults)
    if deb:
        root = os.path.join(scratch, "root")
        result = run(["dpkg-deb", "-x", deb, root])
        if result.returncode != 0:
            faults.append(f"dpkg-deb -x failed:\n{result.stderr}")
        else:
            check_control(deb, arch, version, faults)
            check_contents(deb, faults)
            check_depends(deb, root, faults)
            check_programs(root, version, faults)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
