"""Builds the Debian package from a release build of the source tree and
checks it the way the laboratory's computers will meet it: its control
fields, its files, the desktop entries and the AppStream metadata against
the freedesktop.org tools, lintian, and then the unpacked programs started
through their commands under Xvfb (packaging/e2e_package.py).

    test_package.py --source DIR --build DIR --version X.Y --key 0|1
"""

import argparse
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "testing", "e2e"))
from lab import Checks  # noqa: E402  (the end-to-end harness's reporting)

PACKAGE = "relaylab"
APPSTREAM_ID = "org.relaylab.RelayLab"
SUITE = "usr/lib/relaylab"
# command in /usr/bin -> the program's place in the suite; all of them have a
# menu entry, an icon and a manual page
WINDOWED = {
    "relaylab-velgor": "Velgor",
    "relaylab-tobrel": "Tobrel",
    "relaylab-kestrum": "Perfomance/Kestrum",
    "relaylab-parvel": "Perfomance/Parvel",
}
KEY = "relaylab-key"

check = Checks()


def verify(what, condition, detail=""):
    """A check that shows what it saw when it fails."""
    if not check(what, condition) and detail:
        print(detail, file=sys.stderr)
    return bool(condition)


def run(*command, **options):
    print("+ " + " ".join(str(part) for part in command), flush=True)
    return subprocess.run([str(part) for part in command], check=True, **options)


def output(*command):
    completed = subprocess.run([str(part) for part in command], capture_output=True, text=True)
    return completed.returncode, completed.stdout + completed.stderr


def build_package(source, build):
    """The release preset's build in a folder of its own (never the sanitized
    test build), only what the package holds."""
    run("cmake", "-S", source, "--preset", "release", "-B", build)
    run("cmake", "--build", build, "--target", "package", "-j", str(os.cpu_count() or 2))
    architecture = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True,
                                  check=True).stdout.strip()
    return architecture


def relations(field):
    """The package names of a Depends or Recommends field, alternatives flattened."""
    names = set()
    for alternative in re.split(r"[,|]", field):
        alternative = alternative.strip()
        if alternative:
            names.add(alternative.split()[0].split(":")[0])
    return names


def expected_files(source, key):
    files = {f"usr/lib/relaylab/{place}" for place in WINDOWED.values()}
    files |= {f"{SUITE}/Perfomance/Parvel_start", f"{SUITE}/Report/Report2.doc", f"{SUITE}/Report/Report3.doc"}
    files |= {f"{SUITE}/Help/{name}" for name in os.listdir(os.path.join(source, "documents", "Help"))}
    commands = list(WINDOWED) + ([KEY] if key else [])
    for command in commands:
        files |= {f"usr/bin/{command}", f"usr/share/man/man1/{command}.1.gz"}
    for command in WINDOWED:
        files |= {f"usr/share/applications/{command}.desktop",
                  f"usr/share/icons/hicolor/scalable/apps/{command}.svg"}
    if key:
        files.add(f"{SUITE}/{KEY}")
    files |= {f"usr/share/metainfo/{APPSTREAM_ID}.metainfo.xml",
              f"usr/share/doc/{PACKAGE}/copyright", f"usr/share/doc/{PACKAGE}/changelog.gz",
              f"usr/share/lintian/overrides/{PACKAGE}"}
    return files


def unpacked_files(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def check_control(deb, version, architecture):
    fields = {}
    for name in ("Package", "Version", "Architecture", "Depends", "Recommends", "Section"):
        _, value = output("dpkg-deb", "-f", deb, name)
        fields[name] = value.strip()
    print(f"Depends: {fields['Depends']}\nRecommends: {fields['Recommends']}")
    verify("the package is relaylab of the project's version for this machine",
          (fields["Package"], fields["Version"], fields["Architecture"]) == (PACKAGE, version, architecture),
          str(fields))
    depends = relations(fields["Depends"])
    # Linked (computed by dpkg-shlibdeps) and loaded or started without a link.
    for needed in ("libqt6widgets6", "libqt6gui6", "libqt6core6", "libstdc++6", "libc6",
                   "libqt6svg6", "fonts-liberation", "qt6-translations-l10n", "xdg-utils"):
        verify(f"Depends names {needed}", needed in depends, fields["Depends"])
    recommends = relations(fields["Recommends"])
    verify("a word processor and a browser are recommended, not required",
          {"libreoffice-writer", "firefox-esr"} <= recommends
          and not ({"libreoffice-writer", "firefox-esr"} & depends), fields["Recommends"])
    return depends


def check_contents(root, source, key, version):
    files = unpacked_files(root)
    expected = expected_files(source, key)
    verify("the package holds exactly the suite, its commands and its desktop files", files == expected,
          f"missing: {sorted(expected - files)}\nunexpected: {sorted(files - expected)}")

    for relative in sorted(files):
        path = os.path.join(root, relative)
        executable = os.access(path, os.X_OK)
        should_be = relative.startswith("usr/bin/") or relative in {
            f"{SUITE}/{place}" for place in list(WINDOWED.values()) + ["Perfomance/Parvel_start", KEY]}
        if executable != should_be:
            verify(f"{relative} is {'' if should_be else 'not '}executable", False)

    with gzip.open(os.path.join(root, f"usr/share/doc/{PACKAGE}/changelog.gz"), "rt", encoding="utf-8") as log:
        top = log.readline()
    verify("the changelog's latest entry is the package's version", top.startswith(f"{PACKAGE} ({version})"), top)

    # The commands start the programs of this installation, wherever it lies.
    for command, place in WINDOWED.items():
        with open(os.path.join(root, "usr/bin", command), encoding="utf-8") as script:
            text = script.read()
        verify(f"{command} starts {place} in the suite's folder",
              "../lib/relaylab" in text and f'exec "./{place}"' in text, text)


def check_desktop_files(root):
    applications = os.path.join(root, "usr/share/applications")
    for name in sorted(os.listdir(applications)):
        path = os.path.join(applications, name)
        code, report = output("desktop-file-validate", path)
        verify(f"desktop-file-validate accepts {name}", code == 0 and not report.strip(), report)
        with open(path, encoding="utf-8") as entry:
            text = entry.read()
        command = name.removesuffix(".desktop")
        verify(f"{name} runs /usr/bin/{command} and shows its icon",
              f'Exec="/usr/bin/{command}"' in text and f"Icon={command}\n" in text, text)

    metainfo = os.path.join(root, f"usr/share/metainfo/{APPSTREAM_ID}.metainfo.xml")
    code, report = output("appstreamcli", "validate", "--no-net", "--explain", metainfo)
    verify("appstreamcli validate accepts the metadata", code == 0, report)
    print(report)


def check_lintian(deb):
    code, report = output("lintian", "--fail-on", "error", "--display-info", deb)
    print(report)
    errors = [line for line in report.splitlines() if line.startswith("E:")]
    verify("lintian reports no error", code == 0 and not errors, "\n".join(errors))
    stale = [line for line in report.splitlines() if "-override " in line]
    verify("every lintian override still matches what it excuses", not stale, "\n".join(stale))


def check_programs(root, source, depends):
    """The unpacked launcher starts the unpacked trainers; everything the
    programs load at run time without a link (Qt's plug-ins and
    translations, fonts) comes with a package the package depends on."""
    loaded_file = os.path.join(os.path.dirname(root), "loaded.txt")
    e2e = os.path.join(source, "testing", "e2e")
    completed = subprocess.run([os.path.join(e2e, "run-e2e.sh"), os.path.join(source, "packaging", "e2e_package.py"),
                                os.path.join(root, "usr/bin/relaylab-velgor"), loaded_file])
    verify("the unpacked programs start from their commands", completed.returncode == 0)
    if not os.path.exists(loaded_file):
        return
    with open(loaded_file, encoding="utf-8") as listing:
        loaded = sorted({line.strip() for line in listing if line.strip()})
    owners = {}
    for path in loaded:
        code, found = output("dpkg-query", "-S", path)
        owners[path] = found.split(":")[0] if code == 0 else None
        print(f"loaded at run time: {path} ({owners[path]})")
    verify("every file loaded at run time comes with a package named in Depends",
          all(owner in depends for owner in owners.values()), str(owners))
    names = {os.path.basename(path) for path in loaded}
    verify("the programs speak through Qt's Russian translations", "qtbase_ru.qm" in names, str(names))
    verify("the windows are drawn in the Liberation fonts", "LiberationSans-Regular.ttf" in names, str(names))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--key", default="0", help="1 when the build has the teacher's key program")
    arguments = parser.parse_args()
    source = os.path.abspath(arguments.source)
    build = os.path.abspath(arguments.build)
    key = arguments.key == "1"

    architecture = build_package(source, build)
    deb = os.path.join(build, f"{PACKAGE}_{arguments.version}_{architecture}.deb")
    if not verify(f"cpack wrote {os.path.basename(deb)}", os.path.exists(deb)):
        check.finish()

    work = tempfile.mkdtemp(prefix="relaylab-package-")
    try:
        root = os.path.join(work, "root")
        run("dpkg-deb", "-x", deb, root)
        depends = check_control(deb, arguments.version, architecture)
        check_contents(root, source, key, arguments.version)
        check_desktop_files(root)
        check_lintian(deb)
        check_programs(root, source, depends)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    check.finish()


if __name__ == "__main__":
    main()
