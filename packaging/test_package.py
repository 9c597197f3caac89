"""Builds the Debian packages from a release build of the source tree and
checks them the way the laboratory's computers will meet them: a second
build from a fresh copy of the same commit gives the same bytes; their
control fields, their files (the students' package without the answer
key), the programs' hardening, the desktop entries and the AppStream
metadata against the freedesktop.org tools, lintian; then both installed by
dpkg into a scratch root, the programs started through their commands under
Xvfb (packaging/e2e_package.py) and the key run.

    test_package.py --source DIR --build DIR --key 0|1

The version is the one the release build gives the packages, checked
against the commit count of the source.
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
TEACHER_PACKAGE = "relaylab-teacher"
APPSTREAM_ID = "org.relaylab.relaylab"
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


def build_packages(source, build):
    """The release preset's build in a folder of its own (never the sanitized
    test build), only what the packages hold. The compiler is the system's,
    as Debian builds: a compiler named by the test preset's environment
    (which ctest passes on) must not reach the release build."""
    release_env = {k: v for k, v in os.environ.items() if k not in ("CC", "CXX")}
    # Configured afresh each time: a folder left configured with another
    # compiler keeps it in its cache otherwise. Unchanged commands rebuild
    # nothing.
    run("cmake", "-S", source, "--preset", "release", "-B", build, "--fresh", env=release_env)
    run("cmake", "--build", build, "--target", "package", "-j", str(min(os.cpu_count() or 1, 2)))


def built_version(build):
    """The version the configured release build gives its packages."""
    with open(os.path.join(build, "CPackConfig.cmake"), encoding="utf-8") as config:
        found = re.search(r'^set\(CPACK_PACKAGE_VERSION "([^"]+)"\)', config.read(), re.MULTILINE)
    return found.group(1) if found else ""


def fresh_copy(source, copy):
    """The source as another checkout of the same commit meets it: a clone
    of the commit with the working tree's changes laid over it, every file
    written now, so no modification time is shared with the source."""
    run("git", "clone", "--quiet", "--shared", "--no-checkout", source, copy)
    run("git", "-C", copy, "checkout", "--quiet", "--detach",
        subprocess.run(["git", "-C", source, "rev-parse", "HEAD"], capture_output=True, text=True,
                       check=True).stdout.strip())
    changed = subprocess.run(["git", "-C", source, "ls-files", "--modified", "--others", "--exclude-standard", "-z"],
                             capture_output=True, text=True, check=True).stdout.split("\0")
    for relative in filter(None, changed):
        origin = os.path.join(source, relative)
        target = os.path.join(copy, relative)
        if os.path.exists(origin):
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy(origin, target)
        elif os.path.exists(target):
            os.remove(target)
    deleted = subprocess.run(["git", "-C", source, "ls-files", "--deleted", "-z"],
                             capture_output=True, text=True, check=True).stdout.split("\0")
    for relative in filter(None, deleted):
        if os.path.exists(os.path.join(copy, relative)):
            os.remove(os.path.join(copy, relative))


def differing_members(first, second, work):
    """The files of two packages that differ, for the report."""
    roots = []
    for n, deb in enumerate((first, second)):
        root = tempfile.mkdtemp(prefix=f"compare{n}-", dir=work)
        run("dpkg-deb", "-R", deb, root)
        roots.append(root)
    a, b = (unpacked_files(root) for root in roots)
    differing = sorted(a ^ b)
    for relative in sorted(a & b):
        with open(os.path.join(roots[0], relative), "rb") as x, open(os.path.join(roots[1], relative), "rb") as y:
            if x.read() != y.read():
                differing.append(relative)
    return differing


def check_reproducible(debs, again_debs, work):
    for deb, again in zip(debs, again_debs):
        if not verify(f"the second build wrote {os.path.basename(again)}", os.path.exists(again)):
            continue
        with open(deb, "rb") as x, open(again, "rb") as y:
            same = x.read() == y.read()
        detail = "" if same else "differing: " + ", ".join(differing_members(deb, again, work))
        verify(f"{os.path.basename(deb)} is built byte for byte again from a fresh copy of its commit", same, detail)


def relations(field):
    """The package names of a Depends or Recommends field, alternatives flattened."""
    names = set()
    for alternative in re.split(r"[,|]", field):
        alternative = alternative.strip()
        if alternative:
            names.add(alternative.split()[0].split(":")[0])
    return names


def expected_files(source, package):
    """What each package holds: the students' the suite without the key,
    the teacher's the key alone."""
    if package == TEACHER_PACKAGE:
        return {f"{SUITE}/{KEY}", f"usr/bin/{KEY}", f"usr/share/man/man1/{KEY}.1.gz",
                f"usr/share/doc/{package}/copyright", f"usr/share/doc/{package}/changelog.gz"}
    files = {f"usr/lib/relaylab/{place}" for place in WINDOWED.values()}
    files |= {f"{SUITE}/Perfomance/Parvel_start", f"{SUITE}/Report/Report2.doc", f"{SUITE}/Report/Report3.doc"}
    files |= {f"{SUITE}/Help/{name}" for name in os.listdir(os.path.join(source, "documents", "Help"))}
    for command in WINDOWED:
        files |= {f"usr/bin/{command}", f"usr/share/man/man1/{command}.1.gz",
                  f"usr/share/applications/{command}.desktop",
                  f"usr/share/icons/hicolor/scalable/apps/{command}.svg"}
    files |= {f"usr/share/metainfo/{APPSTREAM_ID}.metainfo.xml",
              f"usr/share/doc/{package}/copyright", f"usr/share/doc/{package}/changelog.gz",
              f"usr/share/lintian/overrides/{package}"}
    return files


def unpacked_files(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def control_fields(deb, package, version, architecture):
    """The package's control fields, once it is checked to be the package
    of that name and version for this machine."""
    fields = {}
    for name in ("Package", "Version", "Architecture", "Depends", "Recommends", "Section"):
        _, value = output("dpkg-deb", "-f", deb, name)
        fields[name] = value.strip()
    print(f"{package}: Depends: {fields['Depends']}\nRecommends: {fields['Recommends']}")
    verify(f"the package is {package} {version} for this machine",
          (fields["Package"], fields["Version"], fields["Architecture"]) == (package, version, architecture),
          str(fields))
    return fields


def check_version(version, source):
    """Each commit's build installs over the one before: the version grows
    with the commits, and is above the changelog's first release."""
    code, count = output("git", "-C", source, "rev-list", "--count", "HEAD")
    verify("the version is the project's followed by the commit count",
          code == 0 and version.endswith(f".{count.strip()}"), f"{version} (commits: {count.strip()})")
    code, _ = output("dpkg", "--compare-versions", version, "gt", "1.0")
    verify(f"{version} installs over the released 1.0", code == 0)


def check_teacher_control(deb, version, architecture):
    fields = control_fields(deb, TEACHER_PACKAGE, version, architecture)
    verify("the teacher's package needs the students' package of its own version",
          f"{PACKAGE} (= {version})" in [part.strip() for part in fields["Depends"].split(",")], fields["Depends"])


def check_control(deb, version, architecture):
    fields = control_fields(deb, PACKAGE, version, architecture)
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


def check_contents(root, source, package, version):
    files = unpacked_files(root)
    expected = expected_files(source, package)
    verify(f"{package} holds exactly its programs, their commands and their desktop files", files == expected,
          f"missing: {sorted(expected - files)}\nunexpected: {sorted(files - expected)}")
    if package == PACKAGE:
        verify("the students' package holds no answer key", not any(KEY in relative for relative in files),
              str(sorted(relative for relative in files if KEY in relative)))

    for relative in sorted(files):
        path = os.path.join(root, relative)
        executable = os.access(path, os.X_OK)
        should_be = relative.startswith("usr/bin/") or relative in {
            f"{SUITE}/{place}" for place in list(WINDOWED.values()) + ["Perfomance/Parvel_start", KEY]}
        if executable != should_be:
            verify(f"{relative} is {'' if should_be else 'not '}executable", False)

    with gzip.open(os.path.join(root, f"usr/share/doc/{package}/changelog.gz"), "rt", encoding="utf-8") as log:
        top = log.readline()
    verify(f"{package}'s changelog's latest entry is the package's version", top.startswith(f"{PACKAGE} ({version})"),
          top)

    # Every manual page is dated, with the version it describes.
    for name in sorted(os.listdir(os.path.join(root, "usr/share/man/man1"))):
        with gzip.open(os.path.join(root, "usr/share/man/man1", name), "rt", encoding="utf-8") as page:
            heading = page.readline()
        verify(f"{name} is dated and names {version}",
              re.match(r'\.TH "[A-Z-]+" 1 "\d{4}-\d\d-\d\d" "relaylab ' + re.escape(version) + '"', heading),
              heading)

    if package == TEACHER_PACKAGE:
        return
    # The commands start the programs of this installation, wherever it lies.
    for command, place in WINDOWED.items():
        with open(os.path.join(root, "usr/bin", command), encoding="utf-8") as script:
            text = script.read()
        verify(f"{command} starts {place} in the suite's folder",
              "../lib/relaylab" in text and f'exec "./{place}"' in text, text)


def check_hardening(root, package):
    """Built as Debian builds its packages (dpkg-buildflags): position
    independent, full RELRO, stack protector, fortified functions; stripped."""
    programs = [relative for relative in unpacked_files(root)
                if relative.startswith(SUITE) and os.access(os.path.join(root, relative), os.X_OK)
                and open(os.path.join(root, relative), "rb").read(4) == b"\x7fELF"]
    verify(f"{package} holds programs", programs)
    fortified = []
    for relative in sorted(programs):
        path = os.path.join(root, relative)
        _, header = output("readelf", "--file-header", "--program-headers", "--dynamic", "--dyn-syms", "-W", path)
        _, kind = output("file", "-b", path)
        name = os.path.basename(relative)
        verify(f"{name} is position independent", "DYN (Position-Independent Executable" in header
              or ("Type:" in header and "DYN" in header.split("Type:", 1)[1].split("\n", 1)[0]), kind)
        verify(f"{name} has full RELRO", "GNU_RELRO" in header and re.search(r"\(FLAGS\).*\bBIND_NOW\b|\(FLAGS_1\).*\bNOW\b",
                                                                       header))
        verify(f"{name} has the stack protector", "__stack_chk_fail" in header)
        # A program that calls no function with a checked twin has none to
        # show, so the flag is seen in the package as a whole.
        if re.search(r"__\w+_chk\b", header.replace("__stack_chk_fail", "")):
            fortified.append(name)
        verify(f"{name} is stripped", ", stripped" in kind, kind)
    verify(f"{package}'s programs call the checked functions of _FORTIFY_SOURCE", fortified)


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
        program = os.path.basename(WINDOWED.get(command, ""))
        verify(f"{name} claims the windows of {program} by their class",
              f"StartupWMClass={program}\n" in text, text)

    metainfo = os.path.join(root, f"usr/share/metainfo/{APPSTREAM_ID}.metainfo.xml")
    code, report = output("appstreamcli", "validate", "--no-net", "--explain", metainfo)
    verify("appstreamcli validate accepts the metadata", code == 0, report)
    print(report)


def check_lintian(deb):
    code, report = output("lintian", "--fail-on", "error,warning", "--display-info", deb)
    print(report)
    name = os.path.basename(deb)
    complaints = [line for line in report.splitlines() if line.startswith(("E:", "W:"))]
    verify(f"lintian reports no error or warning in {name}", code == 0 and not complaints, "\n".join(complaints))
    stale = [line for line in report.splitlines() if "-override " in line]
    verify(f"every lintian override of {name} still matches what it excuses", not stale, "\n".join(stale))


def install(debs, work):
    """Both packages installed by dpkg into a scratch root, as on the
    teacher's computer; the teacher's alone is refused. The root's own
    database knows none of the libraries, so only those are excused."""
    root = os.path.join(work, "installed")
    admin = os.path.join(root, "var/lib/dpkg")
    for folder in ("info", "updates", "triggers"):
        os.makedirs(os.path.join(admin, folder), exist_ok=True)
    for name in ("status", "available"):
        open(os.path.join(admin, name), "w").close()
    dpkg = ["dpkg", f"--root={root}", "--force-not-root", "--force-script-chrootless", "--log=/dev/null"]
    student, teacher = debs
    if teacher:
        code, report = output(*dpkg, "--install", teacher)
        verify("the teacher's package alone is refused without the students' package",
              code != 0 and PACKAGE in report, report)
        output(*dpkg, "--purge", TEACHER_PACKAGE)
    # Every dependency but relaylab's own is a library of the real system.
    code, report = output(*dpkg, "--force-depends", "--install", *filter(None, debs))
    print(report)
    verify("dpkg installs the packages", code == 0, report)
    _, listed = output("dpkg-query", f"--admindir={admin}", "-W", "-f", "${Package} ${Status}\n")
    for package in filter(None, (PACKAGE, teacher and TEACHER_PACKAGE)):
        verify(f"{package} is installed", f"{package} install ok installed" in listed, listed)
    return root


def check_key(root):
    """The installed key's command prints a variant's answers."""
    command = os.path.join(root, "usr/bin", KEY)
    out = os.path.join(os.path.dirname(root), "key-k3.html")
    completed = subprocess.run([command, "kestrum", "--variant", "3", "--format", "html", "--out", out],
                               capture_output=True, text=True)
    verify("the installed relaylab-key writes a variant's answers",
          completed.returncode == 0 and os.path.exists(out) and os.path.getsize(out) > 0,
          completed.stdout + completed.stderr)


def check_programs(root, source, depends):
    """The unpacked launcher starts the unpacked trainers; everything the
    programs load at run time without a link (Qt's plug-ins and
    translations, fonts) comes with a package the package depends on."""
    loaded_file = os.path.join(os.path.dirname(root), "loaded.txt")
    e2e = os.path.join(source, "testing", "e2e")
    completed = subprocess.run([os.path.join(e2e, "run-e2e.sh"), os.path.join(source, "packaging", "e2e_package.py"),
                                os.path.join(root, "usr/bin/relaylab-velgor"), loaded_file],
                               env=dict(os.environ, PYTHONPATH=e2e))
    verify("the installed programs start from their commands", completed.returncode == 0)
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
    parser.add_argument("--key", default="0", help="1 when the build has the teacher's key program")
    arguments = parser.parse_args()
    source = os.path.abspath(arguments.source)
    build = os.path.abspath(arguments.build)
    key = arguments.key == "1"
    architecture = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True,
                                  check=True).stdout.strip()

    def debs_in(folder):
        """The packages' files, named as Debian names them."""
        names = [f"{PACKAGE}_{version}_{architecture}.deb"]
        if key:
            names.append(f"{TEACHER_PACKAGE}_{version}_{architecture}.deb")
        return [os.path.join(folder, name) for name in names]

    # The copy sits as deep under the build as the source's own build, so
    # ccache (with CCACHE_BASEDIR) finds what the first build compiled
    # unless a file's bytes differ.
    again = build + "-again"
    shutil.rmtree(again, ignore_errors=True)
    copy = os.path.join(again, "source")
    os.environ.setdefault("CCACHE_BASEDIR", os.path.commonpath([source, again]))
    build_packages(source, build)
    version = built_version(build)
    debs = debs_in(build)
    for deb in debs:
        if not verify(f"cpack wrote {os.path.basename(deb)}", os.path.exists(deb)):
            check.finish()
    fresh_copy(source, copy)
    inside = build.startswith(source + os.sep)
    copy_build = os.path.join(copy, os.path.relpath(build, source) if inside else os.path.join("build", "package"))
    build_packages(copy, copy_build)
    again_debs = debs_in(copy_build)

    work = tempfile.mkdtemp(prefix="relaylab-package-")
    try:
        check_reproducible(debs, again_debs, work)
        check_version(version, source)
        depends = check_control(debs[0], version, architecture)
        if key:
            check_teacher_control(debs[1], version, architecture)
        packages = [PACKAGE] + ([TEACHER_PACKAGE] if key else [])
        for package, deb in zip(packages, debs):
            root = os.path.join(work, package)
            run("dpkg-deb", "-x", deb, root)
            check_contents(root, source, package, version)
            check_hardening(root, package)
            if package == PACKAGE:
                check_desktop_files(root)
            check_lintian(deb)
        installed = install(debs if key else debs + [None], work)
        check_programs(installed, source, depends)
        if key:
            check_key(installed)
    finally:
        shutil.rmtree(work, ignore_errors=True)
        shutil.rmtree(again, ignore_errors=True)

    check.finish()


if __name__ == "__main__":
    main()
