"""The selectivity check in the real program: variant 0, graded settings
typed into the panel and handed over, "Проверка селективности" opened from
the "Работа" menu, and the verdict column read; then relay 3's delay made
equal to relay 5's, and the check shows the faults behind it as
"неселективно"; last relay 2's directional element switched off, and the
grading page flags it although every step of the grading is right."""

import sys

from lab import App, Checks, checked, enabled, wait_until
from steps import TITLE, close_program, gone, menu, take_variant

TIMES = ["2", "0,5", "1", "2", "0,5", "2,5"]
TABLE = "КЗ при всех включённых выключателях"
VERDICT = 6  # column "Вывод"
GRADING = "Согласование выдержек времени (Δt = 0,5 с)"
CASCADE = "селективно (каскадно)"
# K1 and K6 of both kinds: the far end's relay starts once the near end opened.
CASCADE_ROWS = [0, 1, 10, 11]

check = Checks()


def column(app, root, name, col):
    """The texts of one column of the table control named `name`."""
    table = app.find(root, role="table", name=name)
    cells = table.queryTable()
    return [cells.getAccessibleAt(row, col).name for row in range(cells.nRows)]


def hand_over(app, panel):
    app.click(app.find(panel, name="Защиты  настроены"))
    wait_until(gone(app, "IRZ1"), what="the settings panel to close")


with App(sys.argv[1]) as app:
    win = app.window(TITLE)
    take_variant(app, win, 0)

    menu(app, win, "Работа", "Новая настройка")
    panel = app.window("ПАНЕЛЬ  НАСТРОЙКИ  ЗАЩИТ")
    for n in range(1, 9):
        app.type_text(app.find(panel, role="text", name=f"IRZ{n}"), "0,1")
    for n, time in enumerate(TIMES, start=1):
        app.type_text(app.find(panel, role="text", name=f"TRZ{n}"), time)
    for n in (2, 3, 4, 5):
        box = app.find(panel, role="check box", name=f"VkKW{n}")
        app.click(box)
        wait_until(lambda: checked(box), what=f"VkKW{n} checked")
    hand_over(app, panel)

    item_tool = app.find(win, name="Проверка селективности", role="push button")
    wait_until(lambda: enabled(item_tool), what="the check's tool button enabled")
    menu(app, win, "Работа", "Проверка селективности")
    report = app.window("Проверка селективности")

    verdicts = column(app, report, TABLE, VERDICT)
    check("16 cases in the closed ring", len(verdicts) == 16)
    check("K1 and K6 cascade, every other case selective",
          verdicts == [CASCADE if n in CASCADE_ROWS else "селективно" for n in range(16)])
    check("the summary counts them",
          bool(app.find(report, role="label",
                        predicate=lambda a: a.name.split(". Время действия")[0] ==
                        "Селективно: 12, селективно (каскадно): 4, неселективно: 0, не отключено: 0")))

    # Relay 3 as fast as relay 5, and the check opened again. (The window
    # is closed first: without a window manager it lies over the trainer.)
    app.click(app.find(report, name="Закрыть"))
    wait_until(gone(app, TABLE), what="the check window to close")
    menu(app, win, "Работа", "Новая настройка")
    panel = app.window("ПАНЕЛЬ  НАСТРОЙКИ  ЗАЩИТ")
    app.type_text(app.find(panel, role="text", name="TRZ3"), "0,5")
    hand_over(app, panel)
    menu(app, win, "Работа", "Проверка селективности")
    report = app.window("Проверка селективности")
    check.wait("K5, K6 and K8 of both kinds non-selective",
               lambda: [n for n, v in enumerate(column(app, report, TABLE, VERDICT)) if v == "неселективно"]
               == [8, 9, 10, 11, 14, 15])
    app.screenshot("kestrum-check.png")

    # Relay 3 back in step, relay 2's directional element out.
    app.click(app.find(report, name="Закрыть"))
    wait_until(gone(app, TABLE), what="the check window to close")
    menu(app, win, "Работа", "Новая настройка")
    panel = app.window("ПАНЕЛЬ  НАСТРОЙКИ  ЗАЩИТ")
    app.type_text(app.find(panel, role="text", name="TRZ3"), "1")
    box = app.find(panel, role="check box", name="VkKW2")
    app.click(box)
    wait_until(lambda: not checked(box), what="VkKW2 unchecked")
    hand_over(app, panel)
    menu(app, win, "Работа", "Проверка селективности")
    report = app.window("Проверка селективности")
    app.click(app.find(report, role="page tab", name="Согласование по времени"))
    check.wait("the grading page flags relay 2's missing directional element",
               lambda: column(app, report, GRADING, 6) == ["не нужен", "нужен, включён", "нужен, включён",
                                                           "не нужен", "не нужен", "нужен, не включён"])
    check("every step of the grading itself is right",
          column(app, report, GRADING, 5) == ["верно"] * 6)
    app.screenshot("kestrum-check-grading.png")

    app.click(app.find(report, name="Закрыть"))
    wait_until(gone(app, GRADING), what="the check window to close")
    check("the program ends without an error", close_program(app, win) == 0)

check.finish()
