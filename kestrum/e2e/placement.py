"""The journal and the selectivity check open beside the trainer on the
screen the test is given (E2E_SCREEN): neither lies over the main window,
the check opens clear of the journal, and with both open a breaker switch, a fault button and the settings
command still act."""

import sys

from journalwindow import check_beside, screen_size, title
from lab import App, Checks, checked, enabled, wait_until
from steps import TITLE, configure_worked_example, hand_over, menu, take_variant

CHECK = "Проверка селективности"
PANEL = "ПАНЕЛЬ  НАСТРОЙКИ  ЗАЩИТ"
screen = screen_size()

check = Checks()

with App(sys.argv[1]) as app:
    win = app.window(TITLE)
    take_variant(app, win, 0)
    root, _ = configure_worked_example(app, win)
    hand_over(app, root)
    app.find_each(win, [dict(description=f"Q{n}v") for n in range(1, 9)])
    for n in range(1, 9):
        button = app.find(win, description=f"Q{n}v")
        app.click(button)
        wait_until(lambda: checked(button), what=f"Q{n} closed")

    menu(app, win, "Работа", "Журнал")
    journal = app.window(title(TITLE))
    tool = app.find(win, name=CHECK, role="push button")
    wait_until(lambda: enabled(tool), what="the check's tool button enabled")
    menu(app, win, "Работа", CHECK)
    report = app.window(CHECK)

    check_beside(check, win, (("journal", journal), ("check", report)))
    app.screenshot(f"kestrum-placement-{screen}.png")

    # The trainer's controls answer with both windows open.
    opened = app.find(win, description="Q6o")
    app.click(opened)
    q6 = app.find(win, description="Q6v")
    check.wait("Q6 opens by its switch", lambda: not checked(q6))
    app.click(q6)
    check.wait("Q6 closes by its switch", lambda: checked(q6))

    ammeters = app.find_each(win, [dict(description=f"A{n}") for n in range(1, 9)])
    before = [app.text(a).strip() for a in ammeters]
    app.click(app.find(win, name="K 5"))
    check.wait("a fault at K5 changes the ammeters", lambda: [app.text(a).strip() for a in ammeters] != before)

    menu(app, win, "Работа", "Новая настройка")
    check("the settings panel opens", bool(app.window(PANEL)))

check.finish()
