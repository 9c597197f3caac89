"""The journal window both trainers share, driven as a student does: its
tables read through the accessibility bus, a tab saved through the save
dialog and the file read back."""

import csv
import datetime
import io
import os
import re
import subprocess

from lab import extents, role_name, wait_until

def title(trainer):
    """The journal's title, which names its trainer."""
    return f"Журнал — {trainer}"


def table(app, journal, tab):
    """The table of a tab ("События", "Рабочие токи", "Токи КЗ"), after
    clicking the tab."""
    app.click(app.find(journal, role="page tab", name=tab))
    return app.find(journal, name=tab, predicate=lambda acc: role_name(acc) == "table")


def rows(app, journal, tab):
    return app.table_rows(table(app, journal, tab))


def save(app, journal, tab, path):
    """Saves a tab with "Сохранить…" into path; returns the file's rows."""
    table(app, journal, tab)
    app.click(app.find(journal, role="push button", name="Сохранить…"))
    dialog = app.window("Сохранить журнал")
    app.type_text(app.find(dialog, role="text"), path)
    app.key("Return")
    wait_until(lambda: os.path.exists(path) and os.path.getsize(path) > 0, what=f"{path} to be written")
    return read_csv(path)


def read_csv(path):
    """The cells of a journal file: UTF-8 with a byte-order mark, ';' between
    cells, CR LF line ends, quoted cells where a text holds a ';'."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"\xef\xbb\xbf"):
        raise AssertionError("the file has no byte-order mark")
    if not data.endswith(b"\r\n"):
        raise AssertionError("the file's lines do not end in CR LF")
    lines = list(csv.reader(io.StringIO(data[3:].decode("utf-8"), newline=""), delimiter=";"))
    # The first line dates the file: the rows carry the time of day only.
    today = {(datetime.date.today() - datetime.timedelta(days=d)).strftime("%d.%m.%Y") for d in (0, 1)}
    if not lines or len(lines[0]) != 2 or lines[0][0] != "Дата" or lines[0][1] not in today:
        raise AssertionError(f"the file's first line is not today's date: {lines[:1]}")
    return lines[1:]


def without_time(text):
    """A fault's group header without the time of day that ends it:
    "КЗ №1: K1, трёхфазное"."""
    return re.sub(r", \d\d:\d\d:\d\d$", "", text) if text.startswith("КЗ №") else text


def events_match(actual, expected, slack_ms=5):
    """Whether the rows (time since the fault, object, event) follow one
    another as expected: the objects and texts exactly, the times within a
    few milliseconds (the program's clock runs on while a click is handled)."""
    if len(actual) != len(expected):
        return False
    for (time, obj, text), (want_time, want_obj, want_text) in zip(actual, expected):
        if obj != want_obj or without_time(text) != want_text:
            return False
        if (time == "") != (want_time == ""):
            return False
        if time and abs(int(time) - int(want_time)) > slack_ms:
            return False
    return True


def cascade(event_rows, first_object, first_text):
    """The rows from the first one with this object and text on, as
    (time since the fault, object, event)."""
    for i, row in enumerate(event_rows):
        if row[2] == first_object and without_time(row[3]) == first_text:
            return [(r[0], r[2], r[3]) for r in event_rows[i:]]
    return []



def screen_size():
    """The screen the test runs on, as E2E_SCREEN names it."""
    return os.environ.get("E2E_SCREEN", "1280x1024")


def apart(a, b):
    """Whether two extents (x, y, width, height) share no pixel."""
    return a.x + a.width <= b.x or b.x + b.width <= a.x or a.y + a.height <= b.y or b.y + b.height <= a.y


def on_screen(e):
    """Whether the extents lie wholly on the screen that E2E_SCREEN names."""
    width, height = (int(n) for n in screen_size().split("x"))
    return e.x >= 0 and e.y >= 0 and e.x + e.width <= width and e.y + e.height <= height


def check_beside(check, main_window, companions):
    """Checks that each companion window ((name, window) pairs) stays off
    the main window and that all of them are wholly on the screen."""
    main = extents(main_window)
    for name, window in companions:
        e = extents(window)
        check(f"the {name} {tuple(e)} stays off the trainer {tuple(main)}", apart(e, main))
        check(f"the {name} {tuple(e)} is on the {screen_size()} screen", on_screen(e))
    check(f"the trainer {tuple(main)} is on the {screen_size()} screen", on_screen(main))
    # The later ones open clear of the earlier ones.
    placed = [(name, extents(window)) for name, window in companions]
    for i, (first, a) in enumerate(placed):
        for second, b in placed[i + 1:]:
            check(f"the {second} {tuple(b)} stays off the {first} {tuple(a)}", apart(a, b))


def copy_tab(app, journal, tab):
    """Presses "Копировать" on a tab with no row selected and returns the
    text the X clipboard then holds, as another program pastes it."""
    table(app, journal, tab)
    before = clipboard()
    app.click(app.find(journal, role="push button", name="Копировать"))
    # The same text copied twice would be found at once; the tabs differ.
    wait_until(lambda: clipboard() not in ("", before), what=f"the clipboard to hold the tab {tab}")
    return clipboard()


def clipboard():
    """The X clipboard's text ("" while nobody holds it)."""
    done = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                          capture_output=True, timeout=10)
    return done.stdout.decode("utf-8") if done.returncode == 0 else ""
