"""Steps of the directional work that every end-to-end script takes."""

from lab import wait_until

TITLE = "Максимальная токовая направленная защита"


def menu(app, win, menu_name, item_name):
    """Opens a menu of the main window and clicks one of its items."""
    app.click(app.find(win, role="menu item", name=menu_name))
    app.click(app.find(app.application(), role="menu item", name=item_name))


def gone(app, name):
    """A condition: no control of the program is named so any more."""
    return lambda: not app.find_all(app.application(), name=name)


def take_variant(app, win, variant):
    """The assignment read and understood, then the variant chosen and accepted."""
    menu(app, win, "Работа", "Задание")
    app.click(app.find(app.window("Задание на работу"), name="Понятно"))
    wait_until(gone(app, "Понятно"), what="the assignment to close")
    menu(app, win, "Работа", "Вариант")
    var = app.window("Выбор варианта")
    app.click(app.find(var, name=str(variant)))
    app.click(app.find(var, name="Вариант выбран"))
    wait_until(gone(app, "Вариант выбран"), what="the variant dialog to close")


def close_program(app, win):
    """Closes the main window; returns the program's exit code."""
    app.click(app.find(win, name="Закрыть"))
    return app.wait_exit()
