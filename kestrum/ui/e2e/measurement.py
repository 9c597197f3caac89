"""The student's first steps in the real program: the assignment, variant 0,
all eight breakers closed one by one, the load currents on the ammeters."""

import sys

import pyatspi

from lab import App, wait_until
from steps import TITLE, close_program, take_variant

LOAD_CURRENTS = ["0,034", "-0,034", "-0,006", "0,006", "-0,042", "0,042", "0,040", "0,036"]


def main(program):
    passed = 0
    with App(program) as app:
        win = app.window(TITLE)
        take_variant(app, win, 0)
        passed += 1

        for n in range(1, 9):
            button = app.find(win, description=f"Q{n}v")
            app.click(button)
            wait_until(lambda: button.getState().contains(pyatspi.STATE_CHECKED), what=f"Q{n} to close")
        for n in range(1, 9):
            app.wait_text(app.find(win, description=f"A{n}"), LOAD_CURRENTS[n - 1])
        passed += 1
        app.screenshot("kestrum-measurement.png")

        close_program(app, win)
        passed += 1
    print(f"{passed} passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
