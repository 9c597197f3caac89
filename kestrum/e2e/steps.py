"""Steps of the directional work that every end-to-end script takes."""

from lab import checked, wait_until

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


# The settings of the worked example: every pickup 0,1 kA, these delays for
# relays 1 ... 6 (7 and 8 take the variant's), directional elements on
# relays 2 ... 5.
WORKED_EXAMPLE_TIMES = ["1,5", "0,5", "1", "1", "0,5", "1,5"]


def configure_worked_example(app, win):
    """Types the worked example's settings into the panel and hands them over;
    returns the panel's TRZ7 field, which the variant presets."""
    menu(app, win, "Работа", "Новая настройка")
    root = app.window("ПАНЕЛЬ  НАСТРОЙКИ  ЗАЩИТ")
    # The panel's fields and boxes, found in one search of it.
    app.find_each(root, [dict(role="text", name=f"IRZ{n}") for n in range(1, 9)]
                  + [dict(role="text", name=f"TRZ{n}") for n in range(1, 8)]
                  + [dict(role="check box", name=f"VkKW{n}") for n in (2, 3, 4, 5)])
    for n in range(1, 9):
        app.type_text(app.find(root, role="text", name=f"IRZ{n}"), "0,1")
    for n, time in enumerate(WORKED_EXAMPLE_TIMES, start=1):
        app.type_text(app.find(root, role="text", name=f"TRZ{n}"), time)
    trz7 = app.find(root, role="text", name="TRZ7")
    for n in (2, 3, 4, 5):
        box = app.find(root, role="check box", name=f"VkKW{n}")
        app.click(box)
        wait_until(lambda: checked(box), what=f"VkKW{n} checked")
    return root, trz7


def hand_over(app, root):
    app.click(app.find(root, name="Защиты  настроены"))
    wait_until(gone(app, "IRZ1"), what="the settings panel to close")
