"""A lesson's measurements pasted into the report: in measurement mode the
student reads the closed ring and the ring opened by Q1 and by Q6, and ten
faults (K1 … K8 three-phase with the ring closed, K1 with Q1 open, K6 with Q6
open). "Копировать" on "Рабочие токи" and on "Токи КЗ" then puts on the
X clipboard exactly the rows of the report's tables 4 and 5, each filled row
holding, column by column, what the ammeters showed at that reading."""

import sys

from journalwindow import copy_tab, title
from lab import App, Checks, checked, enabled, wait_until
from steps import TITLE, close_program, menu, take_variant

check = Checks()

with App(sys.argv[1]) as app:
    win = app.window(TITLE)
    take_variant(app, win, 0)
    ammeters = app.find_each(win, [dict(description=f"A{n}") for n in range(1, 9)])
    # Every breaker's two switches, found in one search of the window.
    app.find_each(win, [dict(description=f"Q{n}{side}") for n in range(1, 9) for side in "vo"])

    def shown():
        return [app.text(a).strip() for a in ammeters]

    # The window shows a switch's or a fault button's new state in the same
    # step as the ammeters' new readings.
    def switch(breaker, close):
        """Closes or opens a breaker by its switch; returns the ammeters then."""
        app.click(app.find(win, description=f"Q{breaker}{'v' if close else 'o'}"))
        closed = app.find(win, description=f"Q{breaker}v")
        wait_until(lambda: checked(closed) == close, what=f"Q{breaker} to {'close' if close else 'open'}")
        return shown()

    def fault(point):
        """Applies a fault; returns the ammeters once they show it. The fault
        buttons rest until it is cleared."""
        button = app.find(win, name=f"K {point}")
        app.click(button)
        wait_until(lambda: not enabled(button), what=f"the fault at K{point}")
        return shown()

    for n in range(1, 9):
        switch(n, True)
    working = {"Все Q1 … Q8 (замкнутое кольцо)": shown()}
    faults = {}
    # Each fault is measured with the ring closed, then cleared as on the
    # bench, by opening the breakers of its line (its feeder's for K7, K8),
    # and the breakers closed again. At K1 and K6 the breaker beside the fault
    # opens first: the ring opened by it is the report's repair state, read
    # while the fault is still fed from the other side; with the fault gone
    # and the far breaker closed again, the ring opened by it alone gives the
    # repair state's load currents.
    lines = {1: (1, 2), 2: (1, 2), 3: (3, 4), 4: (3, 4), 5: (6, 5), 6: (6, 5), 7: (7,), 8: (8,)}
    for point, breakers in lines.items():
        faults[(f"K{point}", "")] = fault(point)
        repair = point in (1, 6)
        for n in breakers:
            after = switch(n, False)
            if repair and n == point:
                faults[(f"K{point}", f"Q{n}")] = after
        button = app.find(win, name=f"K {point}")
        wait_until(lambda: enabled(button), what=f"the fault at K{point} to clear")
        for n in reversed(breakers):
            after = switch(n, True)
            if repair and n != point:
                working[f"Отключён Q{point}"] = after
    check("ten fault readings taken", len(faults) == 10)
    check("the load currents came back each time", shown() == working["Все Q1 … Q8 (замкнутое кольцо)"])
    check("ten fault readings taken", len(faults) == 10)

    menu(app, win, "Работа", "Журнал")
    journal = app.window(title(TITLE))

    pasted = [line.split("\t") for line in copy_tab(app, journal, "Рабочие токи").splitlines()]
    check(f"table 4's three rows, in order: {[r[0] for r in pasted]}",
          [r[0] for r in pasted] == list(working))
    for row in pasted:
        want = working.get(row[0])
        check(f"{row[0]}: {row[1:]} as the ammeters showed {want}", row[1:] == want)

    pasted = [line.split("\t") for line in copy_tab(app, journal, "Токи КЗ").splitlines()]
    # Table 5: three-phase K1 … K8, two-phase K1 … K8, then the open ring's
    # two rows, which name their open breaker.
    labels = [f"K{p}" for p in range(1, 9)] * 2 + ["K1", "K6"]
    check(f"table 5's eighteen rows, in order: {[r[0] for r in pasted]}", [r[0] for r in pasted] == labels)
    filled = 0
    for index, row in enumerate(pasted):
        three_phase = index < 8 or index >= 16
        opened = row[1] if index >= 16 else ""
        cells = row[2:] if index >= 16 else row[1:]
        want = faults.get((row[0], opened)) if three_phase else None
        if want is None:
            check(f"row {index + 1} ({row[0]}, not measured) is empty: {cells}", cells == [""] * 8)
            continue
        filled += 1
        for n, (got, expected) in enumerate(zip(cells, want), start=1):
            check(f"row {index + 1} ({row[0]} {opened}) РЗ {n}: {got} as A{n} showed {expected}", got == expected)
        check(f"row {index + 1} ({row[0]} {opened}) has eight currents", len(cells) == 8)
    check("the ten readings fill ten rows", filled == 10)

    check("the program ends without an error", close_program(app, win) == 0)

check.finish()
