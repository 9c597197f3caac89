"""The calculator as a student uses it: a two-winding transformer, then back
to the list of element kinds."""

import sys

from lab import App, Checks

KINDS = ["Генератор", "Система 1", "Система 2", "Трансформатор двухобм.",
         "Трансформатор трехобм.", "Линия", "Реактор", "Сдвоенный реактор"]

check = Checks()

with App(sys.argv[1]) as app:
    win = app.window("Калькулятор параметров схем замещения")
    app.screenshot("tobrel-start.png")

    app.click(app.find(win, role="push button", name="Трансформатор двухобм."))
    app.find(win, role="push button", name="Готово")
    check("other kinds stay hidden", not app.find_all(win, role="push button", name="Линия"))

    for design_name, value in [("EditUb", "115"), ("EditSnom", "40"), ("EditXd", "10,5")]:
        app.type_text(app.find(win, role="text", description=design_name), value)

    app.click(app.find(win, role="push button", name="Готово"))
    result = app.find(win, role="text", name="Xrez")
    check.wait("the result reads 34.72", lambda: app.text(result).strip() == "34.72")
    check("the result is labelled X=", bool(app.find_all(win, role="label", name="X=")))
    app.screenshot("tobrel-result.png")

    app.click(app.find(win, role="push button", name="Другой вид оборудования"))
    for kind in KINDS:
        app.find(win, role="push button", name=kind)
    check("the result slot is hidden again", not app.find_all(win, role="text", name="Xrez"))
    check("Готово is hidden again", not app.find_all(win, role="push button", name="Готово"))

check.finish()
