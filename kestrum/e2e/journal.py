"""The journal in the real program: the breakers closed by hand in
measurement mode fill the closed ring's row of "Рабочие токи"; after the
worked example's
cascade (relay 1 at 1600 ms, relay 2 at 2200 ms) "События" lists it row by
row; both tabs saved as files read back as the window shows them."""

import os
import sys
import tempfile

from journalwindow import cascade, events_match, rows, save, title
from lab import App, Checks, enabled, wait_until
from steps import TITLE, close_program, configure_worked_example, hand_over, menu, take_variant

CLOSED_RING = ["0,034", "-0,034", "-0,006", "0,006", "-0,042", "0,042", "0,040", "0,036"]
AFTER_CASCADE = ["0,000", "0,000", "-0,040", "0,040", "-0,076", "0,076", "0,040", "0,036"]
CASCADE = [
    ("0", "K1", "КЗ №1: K1, трёхфазное"),
    ("0", "РЗ 1", "Пуск: ток 5,052 кА, уставка 0,1 кА"),
    ("0", "РЗ 1", "Пуск реле времени: выдержка 1,5 с + 0,1 с (выключатель) = 1600 мс"),
    ("1600", "РЗ 1", "Действие на отключение: выдержка 1,5 с + 0,1 с (выключатель) = 1600 мс"),
    ("1600", "Q1", "Отключён действием РЗ 1"),
    ("1600", "РЗ 6", "Пуск: ток 0,230 кА, уставка 0,1 кА"),
    ("1600", "РЗ 6", "Пуск реле времени: выдержка 1,5 с + 0,1 с (выключатель) = 1600 мс"),
    ("1600", "РЗ 5", "Пуск запрещён органом направления мощности: ток -0,230 кА направлен к шинам"),
    ("1600", "РЗ 4", "Пуск: ток 0,230 кА, уставка 0,1 кА"),
    ("1600", "РЗ 4", "Пуск реле времени: выдержка 1 с + 0,1 с (выключатель) = 1100 мс"),
    ("1600", "РЗ 3", "Пуск запрещён органом направления мощности: ток -0,230 кА направлен к шинам"),
    ("1600", "РЗ 2", "Пуск: ток 0,230 кА, уставка 0,1 кА"),
    ("1600", "РЗ 2", "Пуск реле времени: выдержка 0,5 с + 0,1 с (выключатель) = 600 мс"),
    ("2200", "РЗ 2", "Действие на отключение: выдержка 0,5 с + 0,1 с (выключатель) = 600 мс"),
    ("2200", "Q2", "Отключён действием РЗ 2"),
    ("2200", "K1", "КЗ отключено выключателем Q2"),
    ("2200", "РЗ 6", "Возврат: КЗ отключено"),
    ("2200", "РЗ 4", "Возврат: КЗ отключено"),
]

check = Checks()
folder = tempfile.mkdtemp(prefix="kestrum-journal-")

with App(sys.argv[1], cwd=folder) as app:
    win = app.window(TITLE)
    check("the journal's tool button is there from the start",
          bool(app.find(win, role="push button", name="Журнал событий и замеров")))
    take_variant(app, win, 0)

    ammeters = app.find_each(win, [dict(description=f"A{n}") for n in range(1, 9)])
    app.find_each(win, [dict(description=f"Q{n}v") for n in range(1, 9)])
    for n in range(1, 9):
        app.click(app.find(win, description=f"Q{n}v"))
    check.wait("the closed ring's load currents", lambda: [app.text(a).strip() for a in ammeters] == CLOSED_RING)

    root, _ = configure_worked_example(app, win)
    hand_over(app, root)
    protection = app.find(win, name="Защита")
    wait_until(lambda: enabled(protection), what="Защита enabled")
    app.click(protection)
    app.click(app.find(win, name="K 1"))
    check.wait("A1 reads the fault current 5,052", lambda: app.text(ammeters[0]).strip() == "5,052")
    check.wait("the cascade is over", lambda: [app.text(a).strip() for a in ammeters] == AFTER_CASCADE)

    menu(app, win, "Работа", "Журнал")
    journal = app.window(title(TITLE))
    events = rows(app, journal, "События")
    check("the variant heads the events", events and events[0][3] == "Принят вариант 0")
    check("the breakers closed by hand are there",
          [r[2] for r in events if r[3] == "Включён вручную"] == [f"Q{n}" for n in range(1, 9)])
    got = cascade(events, "K1", "КЗ №1: K1, трёхфазное")
    check(f"the cascade reads as it happened: {got}", events_match(got, CASCADE))

    readings = rows(app, journal, "Рабочие токи")
    check("the report's three rows of working currents",
          [r[0] for r in readings] == ["Все Q1 … Q8 (замкнутое кольцо)", "Отключён Q1", "Отключён Q6"])
    check(f"the closed ring's row holds its currents: {readings[0] if readings else None}",
          bool(readings) and readings[0][1:9] == CLOSED_RING)
    check("the other rows wait for their readings", all(r[1:9] == [""] * 8 for r in readings[1:]))

    saved_events = save(app, journal, "События", os.path.join(folder, "events.csv"))
    check("the events file has the date, the header and every row",
          saved_events == [["Время, мс", "Время суток", "Объект", "Событие"], *rows(app, journal, "События")])
    saved_readings = save(app, journal, "Рабочие токи", os.path.join(folder, "readings.csv"))
    check("the readings file reads as the tab",
          saved_readings[1:] == readings and saved_readings[0][:2] == ["Включённые выключатели", "РЗ 1, кА"])

    check("the program ends without an error", close_program(app, win) == 0)

check.finish()
