"""The protection at work in the real program: variant 0, the settings typed
into the panel, "Защита", a fault at K1, the cascade of relays 1 and 2, and
"СБРОС" back to the closed network."""

import sys

from lab import App, Checks, checked, enabled, wait_until
from steps import TITLE, close_program, configure_worked_example, gone, hand_over, take_variant

CLOSED_RING = ["0,034", "-0,034", "-0,006", "0,006", "-0,042", "0,042", "0,040", "0,036"]
AFTER_CASCADE = ["0,000", "0,000", "-0,040", "0,040", "-0,076", "0,076", "0,040", "0,036"]

check = Checks()


def ammeters_read(app, ammeters, values, when):
    for n, (ammeter, value) in enumerate(zip(ammeters, values), start=1):
        check.wait(f"{when}: A{n} reads {value}", lambda: app.text(ammeter).strip() == value)


with App(sys.argv[1]) as app:
    win = app.window(TITLE)
    take_variant(app, win, 0)

    # The ammeters stay the same controls for the whole run.
    ammeters = app.find_each(win, [dict(description=f"A{n}") for n in range(1, 9)])

    root, trz7 = configure_worked_example(app, win)
    check.wait("TRZ7 preset from the variant's T1", lambda: app.text(trz7).strip() == "1,5")
    hand_over(app, root)

    protection = app.find(win, name="Защита")
    wait_until(lambda: enabled(protection), what="Защита enabled")
    app.click(protection)
    ammeters_read(app, ammeters, CLOSED_RING, "protection mode")

    k1 = app.find(win, name="K 1")
    app.hover(k1)
    app.click(k1)
    # Relay 1 trips 1,6 s after the fault: read its ammeter first, with one
    # call per poll, and only then search the tree for the board's text,
    # which stays until the reset however slow the search is.
    check.wait("A1 reads the fault current 5,052", lambda: app.text(ammeters[0]).strip() == "5,052")
    check("the board names the fault",
          bool(app.find(win, role="label", name="Короткое замыкание на линии Л1")))

    # Relay 1 trips at 1,6 s, relay 2 at 2,2 s; then the fault is no
    # longer fed and the loads are fed over Л3 and Л2.
    ammeters_read(app, ammeters, AFTER_CASCADE, "after the cascade")
    app.screenshot("kestrum-protection-after-cascade.png")

    app.click(app.find(win, name="СБРОС"))
    wait_until(gone(app, "Короткое замыкание на линии Л1"), what="the board to hide")
    ammeters_read(app, ammeters, CLOSED_RING, "after СБРОС")
    for n in range(1, 9):
        button = app.find(win, description=f"Q{n}v")
        check.wait(f"Q{n} closed after СБРОС", lambda: checked(button))

    check("the program ends without an error", close_program(app, win) == 0)

check.finish()
