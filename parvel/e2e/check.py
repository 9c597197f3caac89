"""The protection check in the real program: variant 0, settings 1 and 1,5
typed into the settings dialog, "Проверка защиты" opened from the tool bar,
and the verdict column read: with set 2 at 1,5 kA every line fault is
cleared in cascade (set 2 sees 1,391 kA at K2 and K5 until Q1 or Q2 opens),
and K7 lies outside the protected lines. The zone of cascade action names K2
for set 2. Then set 2 is taken out of service, and the check shows every line
fault as not cleared."""

import sys

from lab import App, Checks, checked, enabled, showing, wait_until

TITLE = "Поперечная дифференциальная защита"
TABLE = "Действие защиты при КЗ в точках K1 … K7"
VERDICT = 6  # column "Вывод"
ZONE = "Зона каскадного действия: точки КЗ, где ток комплекта в момент КЗ ниже уставки"
EXPECTED = ["каскадно"] * 12 + ["вне зоны (защита не действует — верно)"] * 2

check = Checks()


def column(app, root, name, col):
    """The texts of one column of the table control named `name`."""
    table = app.find(root, role="table", name=name)
    cells = table.queryTable()
    return [cells.getAccessibleAt(row, col).name for row in range(cells.nRows)]


with App(sys.argv[1]) as app:
    win = app.window(TITLE)

    app.click(app.find(win, role="push button", name="Задание"))
    app.click(app.find(app.window("Задание на работу"), role="push button", name="Понятно"))
    app.click(app.find(win, role="push button", name="Вариант"))
    dialog = app.window("Выбор варианта")
    app.click(app.find(dialog, name="0"))
    edit1 = app.find(dialog, role="text", description="Edit1")
    wait_until(lambda: app.text(edit1) == "110", what="variant 0 in Edit1")
    app.click(app.find(dialog, name="Вариант выбран"))
    wait_until(lambda: not showing(dialog), what="the variant dialog to close")

    tool = app.find(win, role="push button", name="Проверка защиты")
    check("the check waits for the settings", not enabled(tool))

    app.click(app.find(win, role="push button", name="Настройка"))
    settings = app.window("Настройка защит")
    app.type_text(app.find(settings, role="text", description="Israb1"), "1")
    app.type_text(app.find(settings, role="text", description="Israb2"), "1,5")
    app.click(app.find(settings, name="Защиты настроены"))
    wait_until(lambda: not showing(settings), what="the settings dialog to close")

    wait_until(lambda: enabled(tool), what="the check's tool button enabled")
    app.click(tool)
    report = app.window("Проверка защиты")
    check.wait("every fault's verdict", lambda: column(app, report, TABLE, VERDICT) == EXPECTED)
    app.click(app.find(report, role="page tab", name="Зона каскадного действия"))
    check.wait("K2 in set 2's zone of cascade action",
               lambda: ("2 пк", "K2") in zip(column(app, report, ZONE, 0), column(app, report, ZONE, 1)))
    # The window keeps its visible tab between runs: back to the verdicts.
    app.click(app.find(report, role="page tab", name="Действие защиты"))

    # Set 2 out of service, and the check opened again. (The window is
    # closed first: without a window manager it lies over the trainer.)
    app.click(app.find(report, name="Закрыть"))
    wait_until(lambda: not showing(report), what="the check window to close")
    app.click(app.find(win, role="push button", name="Настройка"))
    settings = app.window("Настройка защит")
    second = app.find(settings, role="check box", name="Второй комплект")
    app.click(second)
    wait_until(lambda: not checked(second), what="set 2 out of service")
    app.click(app.find(settings, name="Защиты настроены"))
    wait_until(lambda: not showing(settings), what="the settings dialog to close")
    app.click(tool)
    report = app.window("Проверка защиты")
    check.wait("twelve line faults not cleared",
               lambda: column(app, report, TABLE, VERDICT).count("не отключено") == 12)
    app.screenshot("parvel-check.png")

    app.click(app.find(report, name="Закрыть"))
    wait_until(lambda: not showing(report), what="the check window to close")

check.finish()
