"""The journal and the protection check open beside the trainer on the
screen the test is given (E2E_SCREEN): neither lies over the main window,
and with both open a breaker switch, a fault button and "Работа" →
"Настройка" still act."""

import os
import sys

from journalwindow import apart, on_screen, title
from lab import App, Checks, enabled, extents, showing, wait_until
from steps import TITLE, close_breakers, colour, configure, displays, take_variant

CHECK = "Проверка защиты"
screen = os.environ.get("E2E_SCREEN", "1280x1024")

check = Checks()

with App(sys.argv[1]) as app:
    win = app.window(TITLE)
    take_variant(app, win, 0)
    configure(app, win, "1", "1,5")

    app.click(app.find(win, role="push button", name="Журнал событий и замеров"))
    journal = app.window(title(TITLE))
    tool = app.find(win, role="push button", name=CHECK)
    wait_until(lambda: enabled(tool), what="the check's tool button enabled")
    app.click(tool)
    report = app.window(CHECK)

    main = extents(win)
    for name, window in (("journal", journal), ("check", report)):
        e = extents(window)
        check(f"the {name} {tuple(e)} stays off the trainer {tuple(main)}", apart(e, main))
        check(f"the {name} {tuple(e)} is on the {screen} screen", on_screen(e))
    check(f"the trainer {tuple(main)} is on the {screen} screen", on_screen(main))
    app.screenshot(f"parvel-placement-{screen}.png")

    # The trainer's controls answer with both windows open.
    close_breakers(app, win)
    check.wait("Q5 closed by its switch", lambda: colour(app, win, "Q5") == "#008000")
    before = displays(app, win)
    app.click(app.find(win, name="K1"))
    check.wait("a fault at K1 changes the displays", lambda: displays(app, win) != before)

    app.click(app.find(win, role="menu item", name="Работа"))
    app.click(app.find(app.application(), role="menu item", name="Настройка"))
    settings = app.window("Настройка защит")
    check("the settings dialog opens", showing(settings))

check.finish()
