"""The calculator as a student uses it: a two-winding transformer, then back
to the list of element kinds."""

import sys

from lab import App

KINDS = ["Генератор", "Система 1", "Система 2", "Трансформатор двухобм.",
         "Трансформатор трехобм.", "Линия", "Реактор", "Сдвоенный реактор"]

with App(sys.argv[1]) as app:
    win = app.window("Калькулятор параметров схем замещения")
    app.screenshot("tobrel-start.png")

    app.click(app.find(win, role="push button", name="Трансформатор двухобм."))
    app.find(win, role="push button", name="Готово")
    assert not app.find_all(win, role="push button", name="Линия"), "other kinds stay hidden"

    for design_name, value in [("EditUb", "115"), ("EditSnom", "40"), ("EditXd", "10,5")]:
        app.type_text(app.find(win, role="text", description=design_name), value)

    app.click(app.find(win, role="push button", name="Готово"))
    app.wait_text(app.find(win, role="text", name="Xrez"), "34.72")
    app.find(win, role="label", name="X=")
    app.screenshot("tobrel-result.png")

    app.click(app.find(win, role="push button", name="Другой вид оборудования"))
    for kind in KINDS:
        app.find(win, role="push button", name=kind)
    assert not app.find_all(win, role="text", name="Xrez"), "the result slot is hidden again"
    assert not app.find_all(win, role="push button", name="Готово")

print("tobrel end-to-end: 1 passed, 0 failed")
