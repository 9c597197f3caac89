"""A small harness that drives a real program the way a person does.

The program runs under Xvfb with the accessibility bus (see run-e2e.sh).
Controls are found by role and name (their caption) through AT-SPI, clicked
with the real mouse pointer at their place on the screen, typed into with
real key presses, and read back through their accessible text.

    from lab import App
    with App(sys.argv[1]) as app:
        win = app.window("Калькулятор параметров схем замещения")
        app.click(app.find(win, role="push button", name="Линия"))
        field = app.find(win, role="text", description="EditUb")
        app.type_text(field, "115")
        app.wait_text(app.find(win, role="text", name="Xrez"), "34.72")
"""

import os
import shutil
import subprocess
import sys
import time

import pyatspi

DEFAULT_TIMEOUT = 30.0
# A sanitized build starting on a loaded machine can take a while to appear.
START_TIMEOUT = 90.0


class E2EFailure(AssertionError):
    pass


def wait_until(condition, timeout=DEFAULT_TIMEOUT, what="condition", interval=0.05):
    """Polls condition() until it returns a true value; returns that value."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except E2EFailure:
            raise
        except Exception as error:  # the tree changes under our feet; retry
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            raise E2EFailure(f"timed out after {timeout:.0f} s waiting for {what}{detail}")
        time.sleep(interval)


class Checks:
    """Counts what a script verifies. A failed check is reported and the
    script goes on, so one run shows every difference; a step the rest
    depends on (a window to appear, a control to be found) raises instead.

        check = Checks()
        check("Защита unlocked", enabled(protection))
        check.wait("A1 reads 5,052", lambda: app.text(a1).strip() == "5,052")
        check.finish()          # prints "N passed, M failed", exits 1 on a failure
    """

    def __init__(self):
        self.passed = 0
        self.failed = 0

    def __call__(self, what, condition):
        if condition:
            self.passed += 1
            print(f"ok: {what}")
        else:
            self.failed += 1
            print(f"FAIL: {what}", file=sys.stderr)
        return bool(condition)

    def wait(self, what, condition, timeout=DEFAULT_TIMEOUT):
        """A check that holds once condition() turns true within the timeout."""
        try:
            wait_until(condition, timeout, what)
            held = True
        except E2EFailure as error:
            print(error, file=sys.stderr)
            held = False
        return self(what, held)

    def finish(self):
        print(f"{self.passed} passed, {self.failed} failed")
        sys.exit(1 if self.failed else 0)


def _key(acc):
    """What names the object on the bus: its program's bus name and its path."""
    try:
        return acc.app.bus_name, acc.path
    except Exception:
        return None


def role_name(acc):
    try:
        return acc.getRoleName()
    except Exception:
        return "?"


def is_showing(acc):
    return has_state(acc, pyatspi.STATE_SHOWING)


showing = is_showing


def has_state(acc, state):
    try:
        return acc.getState().contains(state)
    except Exception:
        return False


def enabled(acc):
    return has_state(acc, pyatspi.STATE_ENABLED)


def focused(acc):
    return has_state(acc, pyatspi.STATE_FOCUSED)


def checked(acc):
    return has_state(acc, pyatspi.STATE_CHECKED)


def walk(acc, depth=0, max_depth=40):
    """Every descendant of acc, depth first."""
    if acc is None or depth > max_depth:
        return
    yield acc
    try:
        count = acc.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = acc.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1, max_depth)


def text_of(acc):
    """What a control shows: its text for editable or text controls, else its name."""
    try:
        text = acc.queryText()
        return text.getText(0, -1)
    except Exception:
        pass
    return acc.name or ""


def extents(acc):
    component = acc.queryComponent()
    return component.getExtents(pyatspi.DESKTOP_COORDS)


def dump(acc, indent=0, out=sys.stderr):
    """Prints the tree below acc: useful when a lookup fails."""
    for node in walk(acc):
        pass
    def rec(a, level):
        try:
            e = extents(a)
            where = f"@{e.x},{e.y} {e.width}x{e.height}"
        except Exception:
            where = ""
        flag = "" if is_showing(a) else " (hidden)"
        print("  " * level + f"[{role_name(a)}] {a.name!r} {a.description!r} {where}{flag}", file=out)
        try:
            for i in range(a.childCount):
                rec(a.getChildAtIndex(i), level + 1)
        except Exception:
            pass
    rec(acc, indent)


def window_icon_sizes(title):
    """The sizes of the icon that the top-level X window titled so hands the
    window system (_NET_WM_ICON), each with whether any of its pixels shows."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True, check=True).stdout
    ids = [line.split()[0] for line in tree.splitlines() if f'"{title}"' in line]
    if not ids:
        raise E2EFailure(f"no X window titled {title!r}")
    out = subprocess.run(["xprop", "-id", ids[0], "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"],
                         capture_output=True, text=True, check=True).stdout
    if "=" not in out:
        return []
    values = [int(v) for v in out.split("=", 1)[1].replace(",", " ").split()]
    sizes = []
    while len(values) >= 2:
        width, height = values[0], values[1]
        pixels = values[2:2 + width * height]
        sizes.append(((width, height), any(p >> 24 for p in pixels)))
        values = values[2 + width * height:]
    return sizes


def icon_handed_over(title):
    """Whether the window titled so has handed the window system its icon at
    every side Qt gives an icon that lists no sizes: 16, 32, 64 and 128
    pixels, none of them blank."""
    wait_until(lambda: window_icon_sizes(title), what=f"the icon of {title!r}")
    return window_icon_sizes(title) == [((n, n), True) for n in (16, 32, 64, 128)]


class App:
    """One running program under test."""

    def __init__(self, program, args=(), cwd=None, env=None, name=None):
        self.program = os.path.abspath(program)
        self.args = list(args)
        self.cwd = cwd
        self.env = dict(os.environ)
        self.env.update(env or {})
        self.env.setdefault("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1")
        self.env.setdefault("QT_ACCESSIBILITY", "1")
        self.env.pop("QT_QPA_PLATFORM", None)
        self.name = name or os.path.basename(self.program)
        self.process = None
        self._found = {}
        self.artifacts = os.environ.get("E2E_ARTIFACTS", "/tmp/e2e-artifacts")

    # lifecycle -----------------------------------------------------------
    def __enter__(self):
        self.start()
        return self

    def __exit__(self, kind, value, trace):
        if kind is not None:
            self.screenshot(f"failure-{self.name}.png")
            try:
                dump(self.application())
            except Exception:
                pass
        self.stop()
        return False

    def start(self):
        self.process = subprocess.Popen([self.program, *self.args], cwd=self.cwd, env=self.env)
        return self

    def stop(self, timeout=10):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def exited(self):
        return self.process.poll() is not None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        wait_until(lambda: self.process.poll() is not None, timeout, f"{self.name} to exit")
        return self.process.returncode

    # lookup --------------------------------------------------------------
    def application(self, timeout=START_TIMEOUT):
        """The program's node on the accessibility bus."""
        def find_app():
            # A program started by another (the launcher's works) has no
            # process of ours; it is found by its name alone.
            if self.process is not None and self.process.poll() is not None:
                raise E2EFailure(f"{self.name} exited with code {self.process.returncode}")
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is None:
                    continue
                try:
                    if self.process is not None and app.get_process_id() == self.process.pid:
                        return app
                except Exception:
                    pass
                if app.name == self.name:
                    return app
            return None
        return wait_until(find_app, timeout, f"{self.name} on the accessibility bus")

    def window(self, title, timeout=START_TIMEOUT):
        """A top-level window of the program by its title, once it is showing."""
        def find_window():
            app = self.application()
            for i in range(app.childCount):
                w = app.getChildAtIndex(i)
                if w is not None and w.name == title and is_showing(w):
                    return w
            return None
        return wait_until(find_window, timeout, f"window {title!r}")

    def windows(self):
        app = self.application()
        return [app.getChildAtIndex(i) for i in range(app.childCount)]

    def _matches(self, root, role, name, description, showing, predicate):
        """The controls below root that match, one by one in the order of the
        tree, each property asked only while the ones before it matched."""
        def matches(acc):
            if role is not None and role_name(acc) != role:
                return False
            if name is not None and acc.name != name:
                return False
            if description is not None and acc.description != description:
                return False
            if showing and not is_showing(acc):
                return False
            return predicate is None or predicate(acc)

        if not (showing and role_name(root) == "application"):
            yield from filter(matches, walk(root))
            return
        # A window that does not show shows none of its controls: the
        # program's hidden windows are not searched control by control.
        if matches(root):
            yield root
        for i in range(root.childCount):
            try:
                window = root.getChildAtIndex(i)
            except Exception:
                continue
            if is_showing(window):
                yield from filter(matches, walk(window, 1))

    def find_all(self, root, role=None, name=None, description=None, showing=True, predicate=None):
        return list(self._matches(root, role, name, description, showing, predicate))

    def find(self, root, role=None, name=None, description=None, showing=True, predicate=None,
             timeout=DEFAULT_TIMEOUT):
        """The first control below root that matches, waiting until one appears.

        A control found once is asked again first the next time the same
        control is looked for below the same root: if it still matches (it
        exists, shows and reads the same), it is the one; only otherwise is
        the tree searched again. The scripts look for the same few controls
        over and over, and one search of a window costs hundreds of round
        trips to the program."""
        what = f"[{role}] name={name!r} description={description!r}"
        root_key = _key(root)
        memo = None
        if predicate is None and root_key is not None:
            memo = (root_key, role, name, description, showing)

        def first():
            if memo is not None and memo in self._found:
                known = self._found[memo]
                if self._still_matches(known, role, name, description, showing):
                    return known
                del self._found[memo]
            acc = next(self._matches(root, role, name, description, showing, predicate), None)
            if acc is not None and memo is not None:
                self._found[memo] = acc
            return acc
        return wait_until(first, timeout, what)

    def find_each(self, root, wanted, timeout=DEFAULT_TIMEOUT):
        """Several controls below root, each as find() returns it, found in
        one search of the tree instead of one search each: wanted is a list
        of dicts of find()'s criteria (role, name, description); returns the
        controls in the same order, once every one of them shows."""
        keys = [(_key(root), w.get("role"), w.get("name"), w.get("description"), True) for w in wanted]
        found = [None] * len(wanted)

        def every():
            for i, key in enumerate(keys):
                if found[i] is None and key in self._found and self._still_matches(self._found[key], *key[1:]):
                    found[i] = self._found[key]
            missing = [i for i, acc in enumerate(found) if acc is None]
            if missing:
                for acc in walk(root):
                    # Each property is asked once per control and only
                    # when a criterion still looking needs it.
                    props = {}

                    def prop(what, acc=acc, props=props):
                        if what not in props:
                            props[what] = {"role": lambda: role_name(acc), "name": lambda: acc.name,
                                           "description": lambda: acc.description,
                                           "showing": lambda: is_showing(acc)}[what]()
                        return props[what]
                    for i in list(missing):
                        _, role, name, description, _ = keys[i]
                        if (role is None or prop("role") == role) and (name is None or prop("name") == name) \
                                and (description is None or prop("description") == description) \
                                and prop("showing"):
                            found[i] = acc
                            self._found[keys[i]] = acc
                            missing.remove(i)
                    if not missing:
                        break
            return None if missing else list(found)
        what = ", ".join(f"[{w.get('role')}] name={w.get('name')!r} description={w.get('description')!r}"
                         for w in wanted)
        return wait_until(every, timeout, what)

    @staticmethod
    def _still_matches(acc, role, name, description, showing):
        try:
            return ((role is None or role_name(acc) == role)
                    and (name is None or acc.name == name)
                    and (description is None or acc.description == description)
                    and (not showing or is_showing(acc)))
        except Exception:  # gone from the program
            return False

    def at(self, root, x, y, role=None):
        """The control of a role whose area holds the point (x, y) of root's window."""
        origin = extents(root)
        px, py = origin.x + x, origin.y + y
        best = None
        for acc in walk(root):
            if role is not None and role_name(acc) != role:
                continue
            if not is_showing(acc):
                continue
            try:
                e = extents(acc)
            except Exception:
                continue
            if e.x <= px < e.x + e.width and e.y <= py < e.y + e.height:
                best = acc  # deepest match wins
        return best

    # actions -------------------------------------------------------------
    def click(self, acc, button=1):
        """Clicks the middle of the control with the mouse pointer."""
        e = wait_until(lambda: extents(acc) if extents(acc).width > 0 else None, what="a control with a size")
        x, y = e.x + e.width // 2, e.y + e.height // 2
        self.move_to(x, y)
        pyatspi.Registry.generateMouseEvent(x, y, f"b{button}c")
        return self

    def move_to(self, x, y):
        """Moves the mouse pointer, so hover feedback happens as with a person."""
        pyatspi.Registry.generateMouseEvent(x, y, "abs")
        return self

    def hover(self, acc):
        e = extents(acc)
        return self.move_to(e.x + e.width // 2, e.y + e.height // 2)

    def focus(self, acc):
        self.click(acc)
        wait_until(lambda: acc.getState().contains(pyatspi.STATE_FOCUSED), what=f"focus in {acc.name!r}")
        return self

    def type_text(self, acc, text, clear=True):
        """Clicks into a field and types the text key by key."""
        self.focus(acc)
        if clear:
            self.key("End")
            for _ in range(len(text_of(acc)) + 2):
                self.key("BackSpace")
        for ch in text:
            self.key(_KEYSYMS.get(ch, ch))
        return self

    def key(self, keysym_name):
        """Presses and releases one key, named as X11 keysyms are ("Return", "comma", "a")."""
        keysym = _keysym(keysym_name)
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
        time.sleep(0.02)  # X delivers key events asynchronously; keep them in order
        return self

    # reading -------------------------------------------------------------
    def text(self, acc):
        return text_of(acc)

    def wait_text(self, acc, expected, timeout=DEFAULT_TIMEOUT, strip=True):
        def matches():
            t = text_of(acc)
            return (t.strip() if strip else t) == expected
        wait_until(matches, timeout, f"{acc.name!r} to read {expected!r} (reads {text_of(acc)!r})")

    def table_rows(self, table):
        """The cells of a table control, row by row, as it shows them."""
        cells = table.queryTable()
        return [[cells.getAccessibleAt(r, c).name for c in range(cells.nColumns)] for r in range(cells.nRows)]

    def table_headers(self, table):
        cells = table.queryTable()
        return [cells.getColumnHeader(c).name for c in range(cells.nColumns)]

    def screenshot(self, filename):
        """Saves the whole screen into the artifacts folder; returns the path."""
        os.makedirs(self.artifacts, exist_ok=True)
        path = os.path.join(self.artifacts, filename)
        tool = shutil.which("import")
        if tool:
            subprocess.run([tool, "-window", "root", path], check=False,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path


_KEYSYMS = {",": "comma", ".": "period", " ": "space", "\n": "Return", "-": "minus"}


_NAMED_KEYSYMS = {
    "Return": 0xFF0D, "BackSpace": 0xFF08, "Tab": 0xFF09, "Escape": 0xFF1B, "Delete": 0xFFFF,
    "Home": 0xFF50, "Left": 0xFF51, "Up": 0xFF52, "Right": 0xFF53, "Down": 0xFF54, "End": 0xFF57,
    "comma": 0x2C, "period": 0x2E, "space": 0x20, "minus": 0x2D,
}


def _keysym(name):
    if name in _NAMED_KEYSYMS:
        return _NAMED_KEYSYMS[name]
    if len(name) == 1:
        code = ord(name)
        # Latin-1 keysyms equal their code points; others live at 0x1000000 + code point.
        return code if code < 0x100 else 0x1000000 + code
    raise ValueError(f"unknown key {name!r}")
