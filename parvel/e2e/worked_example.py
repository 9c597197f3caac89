"""The worked example of the protection trainer, clicked through as a student
does: assignment, variant 0, settings 1 and 1,5, protection mode, Q1 … Q5
closed, a three-phase fault at K1. Set 1 trips Q1 at once, set 2 trips Q3
600 ms later and the load flows over line 2. The protection check then
calls K1 and K2 alike cascade actions: at K2 set 2 sees 1,391 kA < 1,5 kA
when the fault comes and opens Q3 only on the current after Q1."""

import sys

import pyatspi
from gi.repository import GLib

from lab import App, Checks, showing, wait_until
from steps import DISPLAYS, TITLE, arm, close_breakers, colour, configure, displays, take_variant

check = Checks()


class DisplayLog:
    """Every text the six displays show, in order, from the accessibility
    events: the state between the two trips lasts only 600 ms, so it is
    recorded rather than polled."""

    def __init__(self):
        self.texts = {name: [] for name in DISPLAYS}
        pyatspi.Registry.registerEventListener(self._on_name, "object:property-change:accessible-name")

    def _on_name(self, event):
        try:
            design = event.source.description
            if design in self.texts:
                self.texts[design].append(event.source.name.strip())
        except Exception:
            pass

    def pump(self):
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def wait_for(self, design, text, timeout=20):
        def seen():
            self.pump()
            return text in self.texts[design]
        wait_until(seen, timeout, f"{design} to show {text!r} (showed {self.texts[design]})")


with App(sys.argv[1]) as app:
    win = app.window(TITLE)
    log = DisplayLog()

    take_variant(app, win, 0)
    check("all breakers red after the variant",
          all(colour(app, win, f"Q{n}") == "#ff0000" for n in range(1, 6)))

    configure(app, win, "1", "1,5")
    arm(app, win)
    check("set 2 lamp lime when armed", colour(app, win, "RZ2") == "#00ff00")

    close_breakers(app, win)
    app.wait_text(app.find(win, role="label", description="TokQ4"), "0,0435")
    check("load shared by both lines", displays(app, win) == ["0", "0", "0,0435", "0,0435", "0,0435", "0,0435"])

    app.click(app.find(win, name="K1"))
    # Set 1 opens Q1 at once: the back-fed current on set 1 and three ammeters.
    log.wait_for("TOK1", "1,375")
    log.wait_for("TOK2", "2,749")
    log.wait_for("TokQ3", "1,375")
    # 600 ms later Timer2 opens Q3: the fault is cleared, line 2 carries the load.
    log.wait_for("TOK1", "0,087")
    log.wait_for("TOK2", "0,087")
    wait_until(lambda: displays(app, win) == ["0,087", "0,087", "0", "0,087", "0", "0,087"],
               what="the load over line 2")
    check("TOK1 went 1,375 then 0,087", log.texts["TOK1"][-2:] == ["1,375", "0,087"])
    check("Q1 and Q3 tripped",
          [colour(app, win, f"Q{n}") for n in range(1, 6)] == ["#ff0000", "#008000", "#ff0000", "#008000", "#008000"])
    check("both lamps yellow", colour(app, win, "RZ1") == "#ffff00" and colour(app, win, "RZ2") == "#ffff00")
    check("fault sign gone", not app.find_all(win, name="Kz1"))
    app.screenshot("parvel-worked-example.png")

    # "Сброс" opens everything and re-arms.
    app.click(app.find(win, role="push button", name="Сброс"))
    wait_until(lambda: all(colour(app, win, f"Q{n}") == "#ff0000" for n in range(1, 6)), what="all breakers open")
    check("lamps lime after reset", colour(app, win, "RZ1") == "#00ff00")

    app.click(app.find(win, role="push button", name="Проверка защиты"))
    report = app.window("Проверка защиты")
    table = app.find(report, role="table", name="Действие защиты при КЗ в точках K1 … K7").queryTable()

    def cell(row, col):
        return table.getAccessibleAt(row, col).name

    # Rows K1 3-ф., K1 2-ф., K2 3-ф., …; columns "Подействовали" (2),
    # "Отключились" (3) and "Вывод" (6).
    check.wait("K1 and K2 cleared in cascade", lambda: [cell(0, 6), cell(2, 6)] == ["каскадно", "каскадно"])
    check("both sets acted at K2", cell(2, 2) == "1 пк, 2 пк")
    check("Q3 opened by set 2 in cascade at K2", "Q3 (2 пк, каскадно)" in cell(2, 3))
    app.click(app.find(report, name="Закрыть"))
    wait_until(lambda: not showing(report), what="the check window to close")

    app.click(app.find(win, role="push button", name="Закрыть"))
    app.wait_exit()

check.finish()
