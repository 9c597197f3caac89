"""A class as the teacher runs it, with the students' settings files saved
by the real directional trainer: variants drawn, cards and the key printed,
each of three students' variant and settings typed into the trainer and kept
by its "Сохранить настройки" through the save dialog, then the folder
graded. Each grade row is held against the trainer's own selectivity check
of the same settings, read from its window.

    class.py KESTRUM RELAYLAB-KEY   (under testing/e2e/run-e2e.sh)
"""

import csv
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile

from lab import App, Checks, checked, enabled, wait_until
from steps import TITLE, close_program, gone, menu

kestrum, key = (os.path.abspath(p) for p in sys.argv[1:3])
check = Checks()

PANEL = "ПАНЕЛЬ  НАСТРОЙКИ  ЗАЩИТ"
FIELDS = ["Unom", "Xs", "L1", "L2", "L3", "I1", "T1", "I2", "T2"]
TABLES = ["КЗ при всех включённых выключателях", "КЗ при разомкнутом кольце (отключён Q1 или Q6)"]
PAGES = ["Замкнутое кольцо", "Разомкнутое кольцо"]
FAILED = ("неселективно", "не отключено")


def run_key(*args):
    done = subprocess.run([key, *args], cwd=work, capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        raise AssertionError(f"relaylab-key {' '.join(args)}: {done.returncode} {done.stderr}")
    return done.stdout


def key_settings(page):
    """Each student's settings from the key's table of settings, in the
    class's order: relay -> (Iсз, t, directional "да"/"нет"/"–")."""
    students = []
    for table in re.findall(r"<table[^>]*>(.*?)</table>", page, re.S):
        rows = [[html.unescape(re.sub(r"<[^>]+>", "", c)).strip()
                 for c in re.findall(r"<t[hd][^>]*>(.*?)</t[hd]>", row, re.S)]
                for row in re.findall(r"<tr>(.*?)</tr>", table, re.S)]
        if not rows or "Iсз выбран" not in rows[0]:
            continue
        head = rows[0]
        at = {name: head.index(name) for name in ("Iсз, кА", "t, с", "Направленная")}
        students.append({int(r[0].split()[1]): (r[at["Iсз, кА"]], r[at["t, с"]], r[at["Направленная"]])
                         for r in rows[1:]})
    return students


def save_as(app, path):
    """The save dialog: the path typed as the file's name, "Сохранить"
    clicked."""
    dialog = app.window("Сохранить как")
    app.type_text(app.find(dialog, role="text", name="Имя файла:"), path)
    app.click(app.find(dialog, role="push button", name="Сохранить"))
    wait_until(gone(app, "Имя файла:"), what="the save dialog to close")


def check_rows(app, report, name):
    """The check table's rows as the window shows them: point, kind, opened
    before the fault, …, verdict (column 6)."""
    table = app.find(report, role="table", name=name)
    cells = table.queryTable()
    return [[cells.getAccessibleAt(r, c).name for c in range(cells.nColumns)] for r in range(cells.nRows)]


def hand_in(data, settings, directional, path):
    """One student at the trainer: the variant typed, the settings typed and
    saved through "Сохранить настройки", handed over, and the trainer's
    check read. Returns the check's rows, closed ring and opened ring."""
    with App(kestrum, cwd=work, env=isolated) as app:
        win = app.window(TITLE)
        menu(app, win, "Работа", "Задание")
        app.click(app.find(app.window("Задание на работу"), name="Понятно"))
        wait_until(gone(app, "Понятно"), what="the assignment to close")
        menu(app, win, "Работа", "Вариант")
        dialog = app.window("Выбор варианта")
        app.find_each(dialog, [dict(role="text", name=name) for name in FIELDS])
        for name, text in zip(FIELDS, data):
            app.type_text(app.find(dialog, role="text", name=name), text)
        app.click(app.find(dialog, name="Вариант выбран"))
        wait_until(gone(app, "Вариант выбран"), what="the variant dialog to close")

        menu(app, win, "Работа", "Новая настройка")
        panel = app.window(PANEL)
        # The panel's fields and boxes, found in one search of it.
        app.find_each(panel, [dict(role="text", name=f"{field}{n}") for n in sorted(settings) for field in ("IRZ", "TRZ")]
                      + [dict(role="check box", name=f"VkKW{n}") for n in sorted(directional)])
        for n, (pickup, delay) in sorted(settings.items()):
            app.type_text(app.find(panel, role="text", name=f"IRZ{n}"), pickup)
            app.type_text(app.find(panel, role="text", name=f"TRZ{n}"), delay)
        for n in sorted(directional):
            box = app.find(panel, role="check box", name=f"VkKW{n}")
            app.click(box)
            wait_until(lambda: checked(box), what=f"VkKW{n} checked")
        app.click(app.find(panel, role="push button", name="Сохранить настройки"))
        save_as(app, path)
        wait_until(lambda: os.path.isfile(path) and os.path.getsize(path) > 0, what=f"{path} saved")

        app.click(app.find(panel, name="Защиты  настроены"))
        wait_until(gone(app, "IRZ1"), what="the settings panel to close")
        tool = app.find(win, name="Проверка селективности", role="push button")
        wait_until(lambda: enabled(tool), what="the check's tool button enabled")
        menu(app, win, "Работа", "Проверка селективности")
        report = app.window("Проверка селективности")
        rings = [check_rows(app, report, TABLES[0])]
        app.click(app.find(report, role="page tab", name=PAGES[1]))
        rings.append(check_rows(app, report, TABLES[1]))
        app.click(app.find(report, name="Закрыть"))
        wait_until(gone(app, TABLES[1]), what="the check window to close")
        check(f"{os.path.basename(path)}: the trainer ends without an error", close_program(app, win) == 0)
        return rings


def case_prefix(row):
    """How the grade names a case of the check's table: "K5, 3-х ф.: " or
    "K5, 3-х ф., отключён Q1: "."""
    opened = row[2].strip()
    return f"{row[0]}, {row[1]}" + (f", отключён {opened}" if opened not in ("", "—", "–", "-") else "") + ": "


work = tempfile.mkdtemp(prefix="class")
home = os.path.join(work, "home")
os.makedirs(home)
# The trainer remembers its last folder: in a home of its own, not the user's.
isolated = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"), "XDG_CACHE_HOME": os.path.join(home, ".cache")}
submissions = os.path.join(work, "submissions")
os.makedirs(submissions)
try:
    # The class: five variants, their cards and the key.
    drawn = run_key("kestrum", "variants", "--count", "5", "--seed", "2027", "--out", "class.csv")
    check("the draws are accounted for", "вытянуто" in drawn)
    run_key("kestrum", "cards", "--class", "class.csv", "--out", "cards.pdf")
    check("the cards are printed", os.path.getsize(os.path.join(work, "cards.pdf")) > 0)
    run_key("kestrum", "--class", "class.csv", "--format", "html", "--out", "key.html")
    with open(os.path.join(work, "key.html"), encoding="utf-8") as f:
        keys = key_settings(f.read())
    with open(os.path.join(work, "class.csv"), encoding="utf-8-sig", newline="") as f:
        students = list(csv.reader(f, delimiter=";"))[1:]
    check("the key has a table of settings for each student", len(keys) == len(students) == 5)

    # 01 types the key; 02 leaves out the first directional element the key
    # asks for; 03 gives the line relay with the longest delay the shortest.
    plans = []
    for index, make in enumerate(["key", "no-directional", "short-delay"]):
        settings = {n: (pickup, delay) for n, (pickup, delay, _) in keys[index].items()}
        directional = {n for n, (_, _, d) in keys[index].items() if d == "да"}
        expected = {}
        if make == "no-directional":
            left_out = min(directional)
            directional.discard(left_out)
            expected["missing"] = f"РЗ {left_out}"
        if make == "short-delay":
            def seconds(text):
                return float(text.replace(",", "."))
            longest = max(range(1, 7), key=lambda n: seconds(settings[n][1]))
            settings[longest] = (settings[longest][0], "0,5")
            expected["violated"] = f"РЗ {longest}"
        plans.append((students[index], settings, directional, make, expected))

    checks = {}
    for student, settings, directional, _, _ in plans:
        name = student[0]
        checks[name] = hand_in(student[1:10], settings, directional, os.path.join(submissions, f"{name}.ust"))

    # 04 hands in a file cut short, 05 something else.
    with open(os.path.join(submissions, "01.ust"), "rb") as f:
        head = f.readlines()[:12]
    with open(os.path.join(submissions, "04.ust"), "wb") as f:
        f.writelines(head)
    shutil.copy(os.path.join(work, "cards.pdf"), os.path.join(submissions, "05.ust"))

    run_key("kestrum", "grade", "--class", "class.csv", "--settings-dir", "submissions", "--out", "grades.csv")
    run_key("kestrum", "grade", "--class", "class.csv", "--settings-dir", "submissions", "--out", "grades.pdf")
    with open(os.path.join(work, "grades.csv"), encoding="utf-8-sig", newline="") as f:
        grades = {row[0]: row for row in csv.reader(f, delimiter=";")}
    text = " ".join(subprocess.run(["pdftotext", os.path.join(work, "grades.pdf"), "-"],
                                   capture_output=True, text=True).stdout.split())

    for student, settings, directional, make, expected in plans:
        name = student[0]
        row = grades.get(name, [])
        check(f"{name} ({make}): a row for the file {name}.ust", row[:2] == [name, f"{name}.ust"])
        failed_cases = []
        for ring, column in zip(checks[name], (2, 3)):
            right = sum(1 for r in ring if r[6] not in FAILED)
            check(f"{name} ({make}): {right} of {len(ring)} cases right, as the trainer's check says",
                  row[column] == f"{right} из {len(ring)}")
            failed_cases += [r for r in ring if r[6] in FAILED]
        # The student's own section of the PDF, up to the next student's.
        section = text.split(f"Студент: {name}")[-1].split("Студент: ")[0]
        for r in failed_cases:
            check(f"{name} ({make}): the grade names {case_prefix(r)}{r[6]}", case_prefix(r) + r[6] in section)
        if make == "key":
            check(f"{name}: the key's own settings are right", row[4:] == ["—", "—", "—", "верно"])
        if make == "no-directional":
            check(f"{name}: {expected['missing']} lacks its directional element", row[6] == expected["missing"])
            check(f"{name}: each failed case and the missing element counted",
                  row[7] == f"ошибок: {len(failed_cases) + 1}")
            check(f"{name}: the missing element named", f"{expected['missing']}: нужен орган направления" in section)
        if make == "short-delay":
            check(f"{name}: {expected['violated']}'s delay breaks the grading",
                  expected["violated"] in row[5].split(", "))
            check(f"{name}: graded wrong", row[7].startswith("ошибок"))
    check("04: a file cut short is not read", grades.get("04", [""])[-1].startswith("файл не прочитан: файл обрезан"))
    check("05: a foreign file is not read", grades.get("05", [""])[-1].startswith("файл не прочитан"))

    # The same file graded against a built-in variant.
    run_key("kestrum", "grade", "--variant", "2", "submissions/01.ust", "submissions/05.ust", "--out", "one.csv")
    with open(os.path.join(work, "one.csv"), encoding="utf-8-sig", newline="") as f:
        one = {row[0]: row for row in csv.reader(f, delimiter=";")}
    check("grade --variant: a row per file", set(one) >= {"01", "05"} and one["05"][-1].startswith("файл не прочитан"))
finally:
    shutil.rmtree(work, ignore_errors=True)

check.finish()
