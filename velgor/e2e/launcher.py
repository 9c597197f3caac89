"""The launcher started from the assembled suite folder, clicked as a person
would: each trainer row starts its trainer in the suite folder, and "Выход"
ends the launcher while the started trainer keeps running."""

import ctypes
import ctypes.util
import os
import signal
import sys

from lab import App, Checks, E2EFailure, is_showing

LAUNCHER_TITLE = "Ostrevna"
ROWS = [
    # caption of the row, program it starts (as the desktop names it), its window title
    ("Токовая направленная защита кольцевой сети", "Kestrum", "Максимальная токовая направленная защита"),
    ("Поперечная дифференциальная защита параллельных линий", "Parvel", "Поперечная дифференциальная защита"),
]

check = Checks()


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    # A zombie has ended too.
    with open(f"/proc/{pid}/stat") as stat:
        return stat.read().split(")")[-1].split()[0] != "Z"


def raise_window(title):
    """Brings a top-level window to the front, as a person would by clicking
    it in the task bar: the trainers open centred over the launcher, and the
    test display has no window manager to do it."""
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                               ctypes.POINTER(ctypes.c_uint)]
    x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
    x11.XRaiseWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    display = x11.XOpenDisplay(None)
    if not display:
        raise E2EFailure("cannot open the X display")
    try:
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        x11.XQueryTree(display, x11.XDefaultRootWindow(display), ctypes.byref(root), ctypes.byref(parent),
                       ctypes.byref(children), ctypes.byref(count))
        raised = 0
        for i in range(count.value):
            name = ctypes.c_char_p()
            if x11.XFetchName(display, children[i], ctypes.byref(name)) and name.value is not None:
                if name.value.decode("latin-1") == title:
                    x11.XRaiseWindow(display, children[i])
                    raised += 1
                x11.XFree(name)
        if children:
            x11.XFree(children)
        x11.XSync(display, 0)
    finally:
        x11.XCloseDisplay(display)
    if not raised:
        raise E2EFailure(f"no top-level window titled {title!r}")


def main():
    # The suite folder lies beside bin/ in the build tree.
    build = os.path.dirname(os.path.dirname(os.path.abspath(sys.argv[1])))
    suite = os.path.join(build, "suite")
    launcher = os.path.join(suite, "Velgor")
    for needed in ("Velgor", "Perfomance/Kestrum", "Perfomance/Parvel_start", "Perfomance/Parvel"):
        if not os.access(os.path.join(suite, needed), os.X_OK):
            raise E2EFailure(f"the suite folder lacks {needed}: build the 'suite' target first")

    started = []
    try:
        with App(launcher, cwd=suite, name="Velgor") as app:
            win = app.window(LAUNCHER_TITLE)
            app.screenshot("velgor-launcher.png")

            for caption, program, title in ROWS:
                raise_window(LAUNCHER_TITLE)
                app.click(app.find(win, role="label", name=caption))
                trainer = App(os.path.join(suite, "Perfomance", program), name=program)
                trainer_window = trainer.window(title)
                pid = trainer.application().get_process_id()
                started.append((pid, trainer_window))
                check(f"{program} window appears", is_showing(trainer_window))
                check(f"{program} runs in the suite folder",
                      os.path.realpath(f"/proc/{pid}/cwd") == os.path.realpath(suite))
                check(f"{program} gets no arguments",
                      len(open(f"/proc/{pid}/cmdline", "rb").read().split(b"\0")[:-1]) == 1)
                check("the launcher stays open", not app.exited() and is_showing(win))

            app.screenshot("velgor-trainers.png")
            raise_window(LAUNCHER_TITLE)
            app.click(app.find(win, role="label", name="Выход"))
            check("Выход ends the launcher", app.wait_exit() == 0)

        # The trainers still answer on the accessibility bus with their
        # windows shown, so they outlived the launcher.
        for pid, window in started:
            check(f"trainer {pid} keeps running after the launcher ended", alive(pid) and is_showing(window))
    finally:
        for pid, _ in started:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass

    check.finish()


if __name__ == "__main__":
    main()
