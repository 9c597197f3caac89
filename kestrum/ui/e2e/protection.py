"""The protection at work in the real program: variant 0, the settings typed
into the panel, "Защита", a fault at K1, the cascade of relays 1 and 2, and
"СБРОС" back to the closed network."""

import sys

import pyatspi

from lab import App, wait_until
from steps import TITLE, close_program, gone, menu, take_variant

CLOSED_RING = ["0,034", "-0,034", "-0,006", "0,006", "-0,042", "0,042", "0,040", "0,036"]
AFTER_CASCADE = ["0,000", "0,000", "-0,040", "0,040", "-0,076", "0,076", "0,040", "0,036"]
TIMES = ["1,5", "0,5", "1", "1", "0,5", "1,5"]


def ammeters_read(app, ammeters, values):
    for ammeter, value in zip(ammeters, values):
        app.wait_text(ammeter, value)


def main(program):
    passed = 0
    with App(program) as app:
        win = app.window(TITLE)
        take_variant(app, win, 0)
        passed += 1

        # The ammeters stay the same controls for the whole run.
        ammeters = [app.find(win, description=f"A{n}") for n in range(1, 9)]

        menu(app, win, "Работа", "Новая настройка")
        root = app.window("ПАНЕЛЬ  НАСТРОЙКИ  ЗАЩИТ")
        for n in range(1, 9):
            app.type_text(app.find(root, role="text", name=f"IRZ{n}"), "0,1")
        for n, time in enumerate(TIMES, start=1):
            app.type_text(app.find(root, role="text", name=f"TRZ{n}"), time)
        app.wait_text(app.find(root, role="text", name="TRZ7"), "1,5")
        for n in (2, 3, 4, 5):
            box = app.find(root, role="check box", name=f"VkKW{n}")
            app.click(box)
            wait_until(lambda: box.getState().contains(pyatspi.STATE_CHECKED), what=f"VkKW{n} checked")
        app.click(app.find(root, name="Защиты  настроены"))
        wait_until(gone(app, "IRZ1"), what="the settings panel to close")
        passed += 1

        protection = app.find(win, name="Защита")
        wait_until(lambda: protection.getState().contains(pyatspi.STATE_ENABLED), what="Защита enabled")
        app.click(protection)
        ammeters_read(app, ammeters, CLOSED_RING)
        passed += 1

        k1 = app.find(win, name="K 1")
        app.hover(k1)
        app.click(k1)
        # Relay 1 trips 1,6 s after the fault: read its ammeter first, with one
        # call per poll, and only then search the tree for the board's text,
        # which stays until the reset however slow the search is.
        app.wait_text(ammeters[0], "5,052")
        app.find(win, role="label", name="Короткое замыкание на линии Л1")
        passed += 1

        # Relay 1 trips at 1,6 s, relay 2 at 2,2 s; then the fault is no
        # longer fed and the loads are fed over Л3 and Л2.
        ammeters_read(app, ammeters, AFTER_CASCADE)
        app.screenshot("kestrum-protection-after-cascade.png")
        passed += 1

        app.click(app.find(win, name="СБРОС"))
        wait_until(gone(app, "Короткое замыкание на линии Л1"), what="the board to hide")
        ammeters_read(app, ammeters, CLOSED_RING)
        for n in range(1, 9):
            button = app.find(win, description=f"Q{n}v")
            wait_until(lambda: button.getState().contains(pyatspi.STATE_CHECKED), what=f"Q{n} closed")
        passed += 1

        close_program(app, win)
        passed += 1
    print(f"{passed} passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
