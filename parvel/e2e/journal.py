"""The journal in the real program: Q1 … Q5 closed by hand in measurement
mode fill the row "Обе линии в работе" of "Рабочие токи"; after the worked example (set 1 trips Q1
at once, set 2 trips Q3 600 ms later) "События" lists the cascade row by row;
both tabs saved as files read back as the window shows them."""

import os
import sys
import tempfile

from journalwindow import cascade, events_match, rows, save, title
from lab import App, Checks, extents
from steps import arm, close_breakers, configure, displays, take_variant, TITLE

CASCADE = [
    ("0", "K1", "КЗ №1: K1, трёхфазное"),
    ("0", "1 пк", "Пуск: ток 28,868 кА, уставка 1 кА"),
    ("0", "1 пк", "Действие на отключение без выдержки времени"),
    ("0", "Q1", "Отключён действием 1 пк"),
    ("0", "2 пк", "Пуск: ток 2,749 кА, уставка 1,5 кА"),
    ("0", "2 пк", "Пуск реле времени: выдержка 0,6 с = 600 мс"),
    ("600", "2 пк", "Действие на отключение: выдержка 0,6 с = 600 мс"),
    ("600", "Q3", "Отключён действием 2 пк"),
    ("600", "K1", "КЗ отключено выключателем Q3"),
]
LOAD_OVER_LINE_2 = ["0,087", "0,087", "0", "0,087", "0", "0,087"]

check = Checks()
folder = tempfile.mkdtemp(prefix="parvel-journal-")

with App(sys.argv[1], cwd=folder) as app:
    win = app.window(TITLE)
    take_variant(app, win, 0)
    close_breakers(app, win)
    check.wait("both lines share the load", lambda: displays(app, win)[2:] == ["0,0435"] * 4)

    configure(app, win, "1", "1,5")
    arm(app, win)
    close_breakers(app, win)
    app.click(app.find(win, name="K1"))
    check.wait("the load flows over line 2 after the cascade", lambda: displays(app, win) == LOAD_OVER_LINE_2)

    app.click(app.find(win, role="push button", name="Журнал событий и замеров"))
    journal = app.window(title(TITLE))
    events = rows(app, journal, "События")
    check("the variant heads the events", bool(events) and events[0][3] == "Принят вариант 0")
    check("the settings handed over are there",
          any(r[3] == "Уставки переданы: 1 пк: 1 кА; 2 пк: 1,5 кА" for r in events))
    got = cascade(events, "K1", "КЗ №1: K1, трёхфазное")
    check(f"the cascade reads as it happened: {got}", events_match(got, CASCADE))

    readings = rows(app, journal, "Рабочие токи")
    check("the report's three rows of working currents",
          [r[0] for r in readings] == ["Обе линии в работе", "Отключена линия 1", "Отключена линия 2"])
    check(f"both lines in service share the load: {readings[0] if readings else None}",
          bool(readings) and readings[0][1:7] == ["0", "0", "0,0435", "0,0435", "0,0435", "0,0435"])

    saved_events = save(app, journal, "События", os.path.join(folder, "events.csv"))
    check("the events file has the date, the header and every row",
          saved_events == [["Время, мс", "Время суток", "Объект", "Событие"], *rows(app, journal, "События")])
    saved_readings = save(app, journal, "Рабочие токи", os.path.join(folder, "readings.csv"))
    check("the readings file reads as the tab",
          saved_readings[1:] == readings and saved_readings[0][:3] == ["Режим сети", "1 пк, кА", "2 пк, кА"])

    # The journal stands beside the trainer, so the trainer's own "Закрыть"
    # can still be clicked while the journal is open.
    leave = app.find(win, role="push button", name="Закрыть")
    j, b = extents(journal), extents(leave)
    check(f"the journal {tuple(j)} leaves the trainer's Закрыть {tuple(b)} free",
          j.x + j.width <= b.x or b.x + b.width <= j.x or j.y + j.height <= b.y or b.y + b.height <= j.y)
    app.click(app.find(journal, role="push button", name="Закрыть"))
    app.click(leave)
    app.wait_exit()

check.finish()
