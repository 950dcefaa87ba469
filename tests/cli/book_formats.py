#!/usr/bin/python3
"""The workbooks of table --xlsx and batch --xlsx as openpyxl reads them back:
every column's title (with its unit) and number format, numeric cells in a
designed and in a failed row, carried columns numeric only when every cell
of theirs is a number."""
import os
import subprocess
import sys
import tempfile

import openpyxl

cli = sys.argv[1]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def run(args, code):
    p = subprocess.run([cli] + args, capture_output=True)
    check(p.returncode == code, f"{args}: exit {p.returncode}, want {code}: {p.stderr!r}")


YES_NO = '"да";"да";"нет"'

# CSV name, workbook title, number format: what an engineer reads each
# figure as (the report's decimals; shares as per cent; verdicts as да/нет).
COLUMNS = [
    ("length_cm", "Пролет, см", "0"),
    ("load_kn", "Нагрузка, кН/м", "0"),
    ("grade", "Марка бетона", "0"),
    ("rows", "Рядов", "0"),
    ("rejected_trials", "Отклонено попыток", "0"),
    ("height", "Высота h, м", "0.00"),
    ("width", "Ширина b, м", "0.00"),
    ("volume", "Объем бетона, м³", "0.00"),
    ("moment", "Момент M, кН·м", "0.00"),
    ("steel_area", "Арматура As, мм²", "0.000"),
    ("bar_diameter", "Диаметр стержней, мм", "0"),
    ("shear", "Поперечная сила Q, кН", "0.00"),
    ("stirrup_step", "Шаг хомутов у опор, м", "0.00"),
    ("step_force", "Усилие в хомутах qsw, кН/м", "0.00"),
    ("shear_rest", "Q − Qb, кН", "0.00"),
    ("step_force_req", "Требуемое qsw, кН/м", "0.00"),
    ("bars_fit", "Стержни помещаются", YES_NO),
    ("rows_needed", "Рядов нужно", "0"),
    ("centroid_depth_needed", "Глубина до центра арматуры, м", "0.0000"),
    ("reinforcement_ratio", "Коэффициент армирования μ, %", "0.000%"),
    ("stirrups_ok", "Шаг хомутов допустим", YES_NO),
    ("sp63_bending_util", "СП 63: использование по моменту M/M_ult, %", "0.0%"),
    ("sp63_shear_util", "СП 63: наибольшее использование по поперечной силе, %", "0.0%"),
    ("sp63_crack_long_mm", "СП 63: продолжительное раскрытие трещин, мм", "0.000"),
    ("sp63_crack_short_mm", "СП 63: непродолжительное раскрытие трещин, мм", "0.000"),
    ("sp63_deflection_mm", "СП 63: прогиб, мм", "0.0"),
    ("sp63_deflection_limit_mm", "СП 63: предельный прогиб, мм", "0.0"),
    ("sp63_ok", "СП 63: все проверки выполнены", YES_NO),
]
TITLES = [t for _, t, _ in COLUMNS]
FORMATS = {t: f for _, t, f in COLUMNS}


def is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def rows_of(path):
    sheet = openpyxl.load_workbook(path).active
    rows = list(sheet.iter_rows())
    return [c.value for c in rows[0]], rows[1:]


with tempfile.TemporaryDirectory() as d:
    book = os.path.join(d, "t.xlsx")

    # The table: every column numeric in its format, verdicts 0/1 behind да/нет.
    run(["table", "--length", "700:720:10", "--load", "129:130", "--with-checks", "--with-sp63",
         "--no-progress", "--xlsx", book], 0)
    titles, rows = rows_of(book)
    check(titles == TITLES, f"table titles {titles}")
    for row in rows:
        for title, cell in zip(titles, row):
            check(cell.number_format == FORMATS[title],
                  f"table {title}: format {cell.number_format!r}, want {FORMATS[title]!r}")
            check(is_number(cell.value), f"table {title}: {cell.value!r} is not a number")
            if FORMATS[title] == YES_NO:
                check(cell.value in (0, 1), f"table {title}: verdict {cell.value!r}")

    # The batch: carried columns first, the table's columns, the error last.
    # Row 2 cannot be designed; its inputs that read as numbers stay numbers,
    # shown with the decimals written ("720,5" is not 721).
    src = os.path.join(d, "in.csv")
    with open(src, "w", encoding="utf-8") as f:
        f.write("Марка;Этаж;Шифр;Смесь;Пролет, см;Нагрузка, кН/м;Марка бетона;Рядов\n"
                "Б-1;1;007;1,5;720;130,0;400;1\n"
                "Б-2;2;008;нет;720,5;abc;500;3\n"
                "Б-3;10;009;;1 200;85;;2\n")
    run(["batch", src, "--with-sp63", "--xlsx", book], 1)
    titles, rows = rows_of(book)
    check(titles == ["Марка", "Этаж", "Шифр", "Смесь"] + TITLES + ["Ошибка"],
          f"batch titles {titles}")
    designed, failed = [{t: c for t, c in zip(titles, r)} for r in rows[:2]]

    # Column, designed row (value, format), failed row (value, format);
    # None where the cell is left empty.
    CELLS = [
        ("Марка", ("Б-1", "General"), ("Б-2", "General")),
        ("Этаж", (1, "0"), (2, "0")),  # every cell a number: a numeric column
        ("Шифр", ("007", "General"), ("008", "General")),  # leading zeros: a code
        ("Смесь", ("1,5", "General"), ("нет", "General")),  # one text: all text
        ("Пролет, см", (720, "0"), (720.5, "0.0")),
        ("Нагрузка, кН/м", (130, "0"), ("abc", "General")),
        ("Марка бетона", (400, "0"), (500, "0")),
        ("Рядов", (1, "0"), (3, "0")),
        ("Высота h, м", (0.7154009692671812, "0.00"), None),
        ("Стержни помещаются", (0, YES_NO), None),
        ("Рядов нужно", (2, "0"), None),
        ("СП 63: все проверки выполнены", (0, YES_NO), None),
    ]
    for title, *want in CELLS:
        for what, row, w in (("designed", designed, want[0]), ("failed", failed, want[1])):
            cell = row[title]
            if w is None:
                check(cell.value is None, f"{what} {title}: {cell.value!r}, want empty")
                continue
            value, fmt = w
            check(type(cell.value) is type(value) and cell.value == value,
                  f"{what} {title}: {cell.value!r}, want {value!r}")
            check(cell.number_format == fmt, f"{what} {title}: format {cell.number_format!r}")
    check(failed["Ошибка"].value.startswith("строка 3:"), f"error {failed['Ошибка'].value!r}")
    # The table's columns keep their formats in the batch too.
    for title in TITLES:
        check(designed[title].number_format == FORMATS[title],
              f"batch {title}: format {designed[title].number_format!r}")
    third = {t: c for t, c in zip(titles, rows[2])}
    check(third["Этаж"].value == 10 and third["Пролет, см"].value == 1200, "row 3 numbers")
    check(third["Смесь"].value is None, f"empty mixed cell {third['Смесь'].value!r}")

for f in failures:
    print("FAIL", f)
sys.exit(1 if failures else 0)
