"""The journal and the protection check open beside the trainer on the
screen the test is given (E2E_SCREEN): neither lies over the main window,
the check opens clear of the journal, and with both open a breaker switch, a fault button and "Работа" →
"Настройка" still act."""

import sys

from journalwindow import check_beside, screen_size, title
from lab import App, Checks, enabled, showing, wait_until
from steps import TITLE, close_breakers, colour, configure, displays, take_variant

CHECK = "Проверка защиты"
screen = screen_size()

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

    check_beside(check, win, (("journal", journal), ("check", report)))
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
