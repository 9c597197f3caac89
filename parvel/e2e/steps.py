"""Steps of the differential work that the end-to-end scripts take."""

from lab import enabled, showing, wait_until

TITLE = "Поперечная дифференциальная защита"
DISPLAYS = ("TOK1", "TOK2", "TokQ1", "TokQ2", "TokQ3", "TokQ4")


def displays(app, win):
    labels = app.find_each(win, [dict(role="label", description=name) for name in DISPLAYS])
    return [app.text(label).strip() for label in labels]


def colour(app, win, name):
    """A lamp's or breaker's colour, which it carries in its description."""
    return app.find(win, name=name).description


def take_variant(app, win, variant):
    """The assignment understood, then the variant chosen and accepted."""
    app.click(app.find(win, role="push button", name="Задание"))
    task = app.window("Задание на работу")
    app.click(app.find(task, role="push button", name="Понятно"))

    app.click(app.find(win, role="push button", name="Вариант"))
    dialog = app.window("Выбор варианта")
    app.click(app.find(dialog, name=str(variant)))
    edit1 = app.find(dialog, role="text", description="Edit1")
    wait_until(lambda: app.text(edit1) != "", what=f"variant {variant} in Edit1")
    app.click(app.find(dialog, name="Вариант выбран"))
    wait_until(lambda: not showing(dialog), what="the variant dialog to close")


def configure(app, win, pickup1, pickup2):
    """Both pickups typed and accepted ("Защиты настроены")."""
    app.click(app.find(win, role="push button", name="Настройка"))
    settings = app.window("Настройка защит")
    app.type_text(app.find(settings, role="text", description="Israb1"), pickup1)
    app.type_text(app.find(settings, role="text", description="Israb2"), pickup2)
    app.click(app.find(settings, name="Защиты настроены"))
    wait_until(lambda: not showing(settings), what="the settings dialog to close")


def arm(app, win):
    """"Защита" selected: both lamps lime, every breaker open."""
    protection = app.find(win, role="radio button", name="Защита")
    wait_until(lambda: enabled(protection), what="Защита to unlock")
    app.click(protection)
    wait_until(lambda: colour(app, win, "RZ1") == "#00ff00", what="set 1 lamp lime")


def close_breakers(app, win):
    """"В" of Q1 … Q5 in this order, each waited for."""
    for n in range(1, 6):
        panel = app.find(win, name=f"PanelQ{n}")
        app.click(app.find(panel, name="В"))
        wait_until(lambda: colour(app, win, f"Q{n}") == "#008000", what=f"Q{n} closed")
