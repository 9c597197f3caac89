"""The dialogs of the protection trainer with the real keyboard and mouse:
the order in which the work unlocks, a rejected variant field, the Enter
rules, a rejected setting, the assignment and about windows."""

import sys

from lab import App, Checks, enabled, focused, icon_handed_over, showing, wait_until

TITLE = "Поперечная дифференциальная защита"

check = Checks()


def closes(acc, what):
    wait_until(lambda: not showing(acc), what=f"{what} to close")


with App(sys.argv[1]) as app:
    win = app.window(TITLE)
    check("the window icon is handed over at 16, 32, 64 and 128 pixels, none blank", icon_handed_over(TITLE))
    # At start "Вариант" and "Настройка" are hidden and the panels below the
    # diagram too.
    check("no Вариант at start", not app.find_all(win, role="push button", name="Вариант"))
    check("no fault panel at start", not app.find_all(win, name="panelKZ"))
    app.screenshot("parvel-start.png")

    app.click(app.find(win, role="push button", name="Задание"))
    task = app.window("Задание на работу")
    app.screenshot("parvel-assignment.png")
    app.click(app.find(task, role="push button", name="Понятно"))
    closes(task, "the assignment")

    app.click(app.find(win, role="push button", name="Вариант"))
    dialog = app.window("Выбор варианта")
    edits = [app.find(dialog, role="text", description=f"Edit{i}") for i in range(1, 5)]
    for edit, text in zip(edits, ["110", "2,2", "0", "0,087"]):
        app.type_text(edit, text)
    app.screenshot("parvel-variant.png")

    # Enter: Edit4 goes up to Edit3, Edit3 to Edit1, Edit1 stays.
    app.focus(edits[3])
    app.key("Return")
    wait_until(lambda: focused(edits[2]), what="Enter in Edit4 to reach Edit3")
    app.key("Return")
    wait_until(lambda: focused(edits[0]), what="Enter in Edit3 to reach Edit1")
    app.key("Return")
    # A key after Enter lands where the focus is: Enter selects the field it
    # leaves the focus in, so a Backspace that empties Edit1 shows that Enter
    # kept the focus there, once X has delivered both keys.
    app.key("BackSpace")
    wait_until(lambda: app.text(edits[0]) == "", what="Backspace after Enter to empty Edit1")
    check("Enter in Edit1 keeps the focus there", focused(edits[0]))
    check("the other fields untouched", [app.text(e) for e in edits[1:]] == ["2,2", "0", "0,087"])
    for key in "110":
        app.key(key)
    wait_until(lambda: app.text(edits[0]) == "110", what="Edit1 back to 110")

    app.click(app.find(dialog, name="Вариант выбран"))
    error = app.window("Сообщение об ошибке")
    check("the error names the length", bool(app.find_all(error, role="label", name="Длина линии")))
    check("the error's first line", bool(app.find_all(
        error, role="label", name="При выборе варианта задания не заполнено поле")))
    app.screenshot("parvel-error.png")
    app.click(app.find(error, name="Закрыть"))
    closes(error, "the error message")
    wait_until(lambda: focused(edits[2]), what="the focus in Edit3")
    variant_zero = app.find(dialog, name="0", role="check box")
    check("variant buttons disabled after the first press",
          not enabled(variant_zero))

    app.type_text(edits[2], "55")
    app.click(app.find(dialog, name="Вариант выбран"))
    closes(dialog, "the variant dialog")
    app.find(win, name="panelKZ")
    app.find(win, name="PanelPrib")

    app.click(app.find(win, role="push button", name="Настройка"))
    settings = app.window("Настройка защит")
    israb1 = app.find(settings, role="text", description="Israb1")
    israb2 = app.find(settings, role="text", description="Israb2")
    app.type_text(israb1, "1")
    app.key("Return")
    wait_until(lambda: focused(israb2), what="Enter in Israb1 to reach Israb2")
    app.screenshot("parvel-settings.png")
    app.click(app.find(settings, name="Защиты настроены"))
    error = app.window("Сообщение об ошибке")
    check("the error names set 2", bool(app.find_all(error, role="label", name="Ток срабатывания 2К")))
    check("the settings' first line", bool(app.find_all(
        error, role="label", name="При настройке защиты не заполнено поле")))
    app.click(app.find(error, name="Закрыть"))
    closes(error, "the error message")
    wait_until(lambda: focused(israb2), what="the focus in Israb2")
    app.type_text(israb2, "1,5")
    app.click(app.find(settings, name="Защиты настроены"))
    closes(settings, "the settings")
    protection = app.find(win, role="radio button", name="Защита")
    check("Защита unlocked", enabled(protection))

    app.click(app.find(win, role="menu item", name="Помощь"))
    app.click(app.find(win, role="menu item", name="О программе"))
    about = app.window("О программе")
    app.screenshot("parvel-about.png")
    app.click(about)
    closes(about, "the about box")

    # Closing the main window ends the program even with another window open.
    # (The variant dialog opens over the middle of the main window, clear of
    # its "Закрыть".)
    app.click(app.find(win, role="push button", name="Вариант"))
    app.window("Выбор варианта")
    app.click(app.find(win, role="push button", name="Закрыть"))
    app.wait_exit()

check.finish()
