"""The installed package's programs started as from the desktop menu: the
launcher's command, run from elsewhere, works in the suite's folder and its
rows start the trainers of the same folder; the calculator's command shows
the calculator with its icons; every window's class is the one its menu
entry claims (StartupWMClass), so the desktop ties the window to its entry.
Writes the files the programs loaded at run
time without a link (Qt's plug-ins and translations, fonts), one a line, to
the file named second on the command line.

    e2e_package.py ROOT/usr/bin/relaylab-velgor LOADED.txt
"""

import os
import signal
import subprocess
import sys

from lab import App, Checks, wait_until

LAUNCHER_TITLE = "Ostrevna"
ROWS = [
    # caption of the row, the program it starts, its window title
    ("Токовая направленная защита кольцевой сети", "Kestrum", "Максимальная токовая направленная защита"),
    ("Поперечная дифференциальная защита параллельных линий", "Parvel", "Поперечная дифференциальная защита"),
]
CALCULATOR_TITLE = "Калькулятор параметров схем замещения"

check = Checks()


# What a program loads at run time without a link to it: Qt's plug-ins,
# Qt's translations, fonts.
RUN_TIME_FILES = ("/qt6/plugins/", "/qt6/translations/", "/usr/share/fonts/")


def loaded_files(pid):
    """The run-time files mapped into a running process."""
    found = set()
    with open(f"/proc/{pid}/maps", encoding="utf-8", errors="replace") as maps:
        for line in maps:
            fields = line.split(maxsplit=5)
            path = fields[5].strip() if len(fields) == 6 else ""
            if any(part in path for part in RUN_TIME_FILES):
                found.add(path)
    return found


def ended(pid):
    """The process is gone, or a zombie nobody has reaped yet."""
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8") as stat:
            return stat.read().rsplit(")", 1)[-1].split()[0] == "Z"
    except FileNotFoundError:
        return True


def window_class(title):
    """The class part of WM_CLASS of the top-level X window titled so."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True, check=True).stdout
    ids = [line.split()[0] for line in tree.splitlines() if f'"{title}"' in line]
    if not ids:
        return None
    out = subprocess.run(["xprop", "-id", ids[0], "WM_CLASS"], capture_output=True, text=True, check=True).stdout
    # WM_CLASS(STRING) = "instance", "Class"
    parts = out.split("=", 1)[-1].split(",")
    return parts[-1].strip().strip('"') if len(parts) == 2 else None


def claimed_class(applications, command):
    """StartupWMClass of a command's menu entry."""
    with open(os.path.join(applications, f"{command}.desktop"), encoding="utf-8") as entry:
        for line in entry:
            if line.startswith("StartupWMClass="):
                return line.split("=", 1)[1].strip()
    return None


def check_class(title, applications, command):
    claimed = claimed_class(applications, command)
    wait_until(lambda: window_class(title), what=f"the class of {title!r}")
    shown = window_class(title)
    check(f"the window {title!r} has the class {claimed!r} its menu entry {command} claims (it has {shown!r})",
          claimed is not None and shown == claimed)


def runs_in(pid, folder, executable):
    return (os.path.realpath(f"/proc/{pid}/cwd") == os.path.realpath(folder)
            and os.path.realpath(f"/proc/{pid}/exe") == os.path.realpath(executable))


def main():
    velgor_command = os.path.abspath(sys.argv[1])
    loaded_file = sys.argv[2]
    bin_dir = os.path.dirname(velgor_command)
    applications = os.path.join(bin_dir, "..", "share", "applications")
    suite = os.path.realpath(os.path.join(bin_dir, "..", "lib", "relaylab"))
    elsewhere = os.path.realpath(os.path.join(suite, "..", ".."))
    loaded = set()

    with App(velgor_command, cwd=elsewhere, name="Velgor") as app:
        win = app.window(LAUNCHER_TITLE)
        launcher_pid = app.process.pid
        check("the launcher's command runs the packaged launcher in the suite's folder",
              runs_in(launcher_pid, suite, os.path.join(suite, "Velgor")))
        check_class(LAUNCHER_TITLE, applications, "relaylab-velgor")

        for caption, program, title in ROWS:
            app.click(app.find(win, role="label", name=caption))
            trainer = App(os.path.join(suite, "Perfomance", program), name=program)
            trainer.window(title)
            pid = trainer.application().get_process_id()
            check(f"the launcher starts the packaged {program} in the suite's folder",
                  runs_in(pid, suite, os.path.join(suite, "Perfomance", program)))
            check_class(title, applications, f"relaylab-{program.lower()}")
            loaded |= loaded_files(pid)
            # Closed again, so the launcher's next row is not covered.
            os.kill(pid, signal.SIGTERM)
            wait_until(lambda: ended(pid), what=f"{program} to end")
        loaded |= loaded_files(launcher_pid)
        app.screenshot("package-launcher.png")

    with App(os.path.join(bin_dir, "relaylab-tobrel"), cwd=elsewhere, name="Tobrel") as calculator:
        calculator.window(CALCULATOR_TITLE)
        pid = calculator.process.pid
        check("the calculator's command runs the packaged calculator in the suite's folder",
              runs_in(pid, suite, os.path.join(suite, "Tobrel")))
        check_class(CALCULATOR_TITLE, applications, "relaylab-tobrel")
        calculator_files = loaded_files(pid)
        check("the calculator draws its SVG icons through Qt's SVG plug-in",
              any(os.path.basename(path) == "libqsvgicon.so" for path in calculator_files))
        loaded |= calculator_files

    with open(loaded_file, "w", encoding="utf-8") as listing:
        listing.writelines(f"{path}\n" for path in sorted(loaded))

    check.finish()


if __name__ == "__main__":
    main()
