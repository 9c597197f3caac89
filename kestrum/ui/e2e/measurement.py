"""The student's first steps in the real program: the assignment, variant 0,
all eight breakers closed one by one, the load currents on the ammeters."""

import sys

import pyatspi

from lab import App, is_showing, wait_until

TITLE = "Максимальная токовая направленная защита"
LOAD_CURRENTS = ["0,034", "-0,034", "-0,006", "0,006", "-0,042", "0,042", "0,040", "0,036"]


def menu(app, win, menu_name, item_name):
    app.click(app.find(win, role="menu item", name=menu_name))
    app.click(app.find(app.application(), role="menu item", name=item_name))


def main(program):
    passed = 0
    with App(program) as app:
        win = app.window(TITLE)

        menu(app, win, "Работа", "Задание")
        zadan = app.window("Задание на работу")
        app.click(app.find(zadan, name="Понятно"))
        wait_until(lambda: not any(w.name == "Задание на работу" and is_showing(w) for w in app.windows()),
                   what="the assignment to close")
        passed += 1

        menu(app, win, "Работа", "Вариант")
        var = app.window("Выбор варианта")
        app.click(app.find(var, name="0"))
        app.wait_text(app.find(var, role="text", name="Unom"), "10,5")
        app.click(app.find(var, name="Вариант выбран"))
        wait_until(lambda: not any(w.name == "Выбор варианта" and is_showing(w) for w in app.windows()),
                   what="the variant dialog to close")
        passed += 1

        for n in range(1, 9):
            button = app.find(win, description=f"Q{n}v")
            app.click(button)
            wait_until(lambda: button.getState().contains(pyatspi.STATE_CHECKED), what=f"Q{n} to close")
        for n in range(1, 9):
            app.wait_text(app.find(win, description=f"A{n}"), LOAD_CURRENTS[n - 1])
        passed += 1
        app.screenshot("kestrum-measurement.png")

        app.click(app.find(win, name="Закрыть"))
        assert app.wait_exit() == 0, "the program ended with an error"
        passed += 1
    print(f"{passed} passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
