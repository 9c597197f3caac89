"""The student's first steps in the real program: the assignment, variant 0,
all eight breakers closed one by one, the load currents on the ammeters."""

import sys

from lab import App, Checks, checked, icon_handed_over
from steps import TITLE, close_program, take_variant

LOAD_CURRENTS = ["0,034", "-0,034", "-0,006", "0,006", "-0,042", "0,042", "0,040", "0,036"]

check = Checks()

with App(sys.argv[1]) as app:
    win = app.window(TITLE)
    check("the window icon is handed over at 16, 32, 64 and 128 pixels, none blank", icon_handed_over(TITLE))
    take_variant(app, win, 0)

    # The switches and the ammeters, found in one search of the window.
    app.find_each(win, [dict(description=f"Q{n}v") for n in range(1, 9)]
                  + [dict(description=f"A{n}") for n in range(1, 9)])
    for n in range(1, 9):
        button = app.find(win, description=f"Q{n}v")
        app.click(button)
        check.wait(f"Q{n} closes", lambda: checked(button))
    for n in range(1, 9):
        ammeter = app.find(win, description=f"A{n}")
        value = LOAD_CURRENTS[n - 1]
        check.wait(f"A{n} reads {value}", lambda: app.text(ammeter).strip() == value)
    app.screenshot("kestrum-measurement.png")

    check("the program ends without an error", close_program(app, win) == 0)

check.finish()
