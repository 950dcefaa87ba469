#!/usr/bin/python3
"""The batch's --excel CSV read with Python's csv module in the ';' dialect
and its --xlsx workbook read with openpyxl give the numbers of the plain CSV;
the same for the table's --excel and --xlsx."""
import csv
import io
import os
import re
import subprocess
import sys
import tempfile

import openpyxl

cli, sample = sys.argv[1], sys.argv[2]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def run(args, code):
    p = subprocess.run([cli] + args, capture_output=True)
    check(p.returncode == code, f"{args}: exit {p.returncode}, want {code}: {p.stderr!r}")
    return p.stdout


def number(text, comma):
    return None if text == "" else float(text.replace(",", ".") if comma else text)


def compare(plain, excel, book, numeric, after=0):
    """plain and excel: lists of rows with the header first; book: openpyxl
    sheet, with `after` rows of its own past them."""
    header = plain[0]
    check(excel[0] == header, f"excel header {excel[0]}")
    cells = [[c.value for c in row] for row in book.iter_rows()]
    check(len(cells) == len(plain) + after,
          f"workbook has {len(cells)} rows, want {len(plain) + after}")
    check(book.freeze_panes == "A2", f"frozen at {book.freeze_panes}")
    for r in range(1, len(plain)):
        # A designed row's error cell is empty or a note ("нагрузка … округлена").
        designed = "error" not in header or not plain[r][header.index("error")].startswith("строка")
        for c, name in enumerate(header):
            p, e, x = plain[r][c], excel[r][c], cells[r][c]
            if name in numeric and designed and p != "":
                want = float(p)
                check(number(e, True) == want, f"row {r} {name}: excel {e!r} != {p!r}")
                # libxlsxwriter writes numbers as "%.16G": one digit past
                # Excel's fifteen, not always the double's every bit.
                check(isinstance(x, (int, float)) and x == float(f"{want:.16G}"),
                      f"row {r} {name}: workbook {x!r} != {p!r}")
            else:
                check(e == p, f"row {r} {name}: excel {e!r} != {p!r}")
                check((x if x is not None else "") == p, f"row {r} {name}: workbook {x!r}")

results = ["rejected_trials", "height", "width", "volume", "moment", "steel_area",
           "bar_diameter", "shear", "stirrup_step", "step_force", "shear_rest",
           "step_force_req", "bars_fit", "rows_needed", "centroid_depth_needed",
           "reinforcement_ratio", "stirrups_ok"]

with tempfile.TemporaryDirectory() as d:
    excel_path, book_path = os.path.join(d, "x.csv"), os.path.join(d, "x.xlsx")

    # The batch over the sample as Russian Excel saves it.
    plain = list(csv.reader(io.StringIO(run(["batch", sample], 0).decode("utf-8"))))
    run(["batch", sample, "--excel", "-o", excel_path, "--xlsx", book_path], 0)
    raw = open(excel_path, "rb").read()
    check(raw.startswith(b"\xef\xbb\xbf"), "no BOM")
    check(raw.count(b"\r\n") == len(plain), "not CRLF")
    excel = list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline=""), delimiter=";"))
    sheet = openpyxl.load_workbook(book_path).active
    # "Этаж" is carried through, and numeric since every cell of it is a number.
    numeric = set(results) | {"Этаж", "Пролет, см", "Нагрузка, кН/м", "Марка бетона", "Рядов"}
    compare(plain, excel, sheet, numeric)
    titles = [c.value for c in next(sheet.iter_rows())]
    check(titles[:2] == ["Марка", "Этаж"], f"carried titles {titles[:2]}")
    check("Высота h, м" in titles and titles[-1] == "Ошибка", f"titles {titles}")
    check(titles[-6:-1] == ["Стержни помещаются", "Рядов нужно",
                            "Глубина до центра арматуры, м", "Коэффициент армирования μ, %",
                            "Шаг хомутов допустим"], f"check titles {titles[-6:]}")
    check(all(sheet.column_dimensions[col].width > 8 for col in "ABCDEFG"), "column widths")
    check(sheet["A2"].value == "Б-1" and isinstance(sheet["G2"].value, int),
          "mark text, trials a number")

    # The table, three ways, with and without the detailing columns.
    for extra in ([], ["--with-checks", "--exposure", "outdoor"]):
        span = ["table", "--length", "700:720:10", "--load", "129:130", "--no-progress"] + extra
        plain = list(csv.reader(io.StringIO(run(span, 0).decode("utf-8"))))
        check(len(plain[0]) == (21 if extra else 16), f"table {extra}: {plain[0]}")
        raw = run(span + ["--excel"], 0)
        check(raw.startswith(b"\xef\xbb\xbf") and raw.count(b"\r\n") == len(plain),
              "table --excel: BOM and CRLF")
        excel = list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline=""), delimiter=";"))
        check(run(span + ["--xlsx", book_path], 0) == b"", "table --xlsx wrote to stdout")
        sheet = openpyxl.load_workbook(book_path).active
        titles = [c.value for c in next(sheet.iter_rows())]
        check(len(titles) == len(plain[0]) and titles[-1] == ("Шаг хомутов допустим"
              if extra else "Требуемое qsw, кН/м"), f"table {extra} titles {titles}")
        compare(plain, excel, sheet, set(plain[0]))

# The design by the code: the workbook has the CSV's rows, the Russian titles
# and a last row of totals, the same as stderr's last line.
with tempfile.TemporaryDirectory() as d:
    book_path = os.path.join(d, "x.xlsx")
    for extra in ([], ["--with-sp63"]):
        p = subprocess.run([cli, "batch", sample, "--by-code"] + extra, capture_output=True)
        check(p.returncode == 0, f"--by-code {extra}: exit {p.returncode}")
        plain = list(csv.reader(io.StringIO(p.stdout.decode("utf-8"))))
        q = subprocess.run([cli, "batch", sample, "--by-code", "--xlsx", book_path] + extra,
                           capture_output=True)
        check(q.returncode == 0 and q.stdout == b"", f"--by-code --xlsx {extra}: {q.stderr!r}")
        sheet = openpyxl.load_workbook(book_path).active
        cells = [[c.value for c in row] for row in sheet.iter_rows()]
        header = plain[0]
        # "Этаж" is numeric: every cell of it is a number.
        numeric = {n for n in header if n not in ("Марка", "error")}
        compare(plain, plain, sheet, numeric, after=1)
        titles = cells[0]
        design = titles[header.index("b_mm"):header.index("sp63_ok") + 1]
        check(design == ["Ширина b, мм", "Высота h, мм", "Нижних стержней, шт.",
                         "Диаметр нижних стержней, мм", "Рядов нижних стержней",
                         "Ветвей хомутов", "Диаметр хомутов, мм", "Шаг хомутов у опор, мм",
                         "Бетон на балку, м³", "Сталь на балку, кг",
                         "СП 63: все проверки выполнены"], f"design titles {design}")
        last = cells[-1]
        concrete = last[header.index("concrete_m3")]
        steel = last[header.index("steel_kg")]
        check(last[0] == "Итого", f"totals row {last}")
        check(sum(1 for v in last if v is not None) == 3, f"totals row {last}")
        want_concrete = sum(float(r[header.index("concrete_m3")]) for r in plain[1:])
        want_steel = sum(float(r[header.index("steel_kg")]) for r in plain[1:])
        check(abs(concrete - want_concrete) < 1e-9 and abs(steel - want_steel) < 1e-9,
              f"totals {concrete} {steel}, want {want_concrete} {want_steel}")
        line = q.stderr.decode("utf-8").splitlines()[-1]
        def rounded(v, digits):  # as the tool prints: no trailing zeros, a comma,
            # the thousands set apart by a thin space
            text = f"{v:,.{digits}f}".rstrip("0").rstrip(".")
            return text.replace(",", "\u2009").replace(".", ",")
        told = (f"итого по списку: бетон {rounded(want_concrete, 3)} м³, "
                f"сталь {rounded(want_steel, 1)} кг")
        check(line == "rigel-cli: batch: " + told, f"stderr {line!r}")

# The list's schedule: the workbook's second sheet holds the CSV's last
# table, its amounts as numbers.
with tempfile.TemporaryDirectory() as d:
    book_path = os.path.join(d, "x.xlsx")
    for extra in ([], ["--by-code"]):
        text = run(["batch", sample, "--schedule"] + extra, 0).decode("utf-8")
        table = list(csv.reader(io.StringIO(text.split("\n\n")[1])))
        run(["batch", sample, "--schedule", "--xlsx", book_path] + extra, 0)
        book = openpyxl.load_workbook(book_path)
        check(book.sheetnames == ["Ригели", "Ведомость расхода стали"], f"{book.sheetnames}")
        cells = [[c.value for c in row] for row in book["Ведомость расхода стали"].iter_rows()]
        check(cells[0] == ["Материал", "Диаметр, мм", "Количество", "Ед. изм."],
              f"schedule titles {cells[0]}")
        check(len(cells) == len(table), f"schedule {extra}: {len(cells)} rows, {len(table)}")
        for want, got in zip(table[1:], cells[1:]):
            diameter = int(want[1]) if want[1].isdigit() else (want[1] or None)
            check(got == [want[0], diameter, float(want[2]), want[3]],
                  f"schedule {extra}: {got} != {want}")

# Cells a spreadsheet would run as formulas: in the Excel CSV, which is
# opened by double-click, each gets a leading apostrophe; the plain CSV keeps
# its bytes and the workbook stores them as strings. Plain numbers stay.
with tempfile.TemporaryDirectory() as d:
    risky = ["=cmd|' /C calc'!A0", "+1+1", "@SUM(1+1)", "-2+3", "\tTAB", "\rCR", "-", "+,"]
    numbers = ["-1", "+2,5", "-0.5"]
    marks = risky + numbers
    source = io.StringIO()
    w = csv.writer(source, lineterminator="\n", quoting=csv.QUOTE_ALL)
    w.writerow(["Марка", "=HEADER()", "length_cm", "load_kn"])
    for i, m in enumerate(marks):
        w.writerow([m, m, 720, 130 if i != 1 else "x"])  # row 2 fails: its cells too
    path = os.path.join(d, "risky.csv")
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(source.getvalue())
    excel_path, book_path = os.path.join(d, "x.csv"), os.path.join(d, "x.xlsx")
    plain = list(csv.reader(io.StringIO(run(["batch", path], 1).decode("utf-8"), newline="")))
    run(["batch", path, "--excel", "-o", excel_path, "--xlsx", book_path], 1)
    with open(excel_path, encoding="utf-8-sig", newline="") as f:
        excel = list(csv.reader(f, delimiter=";"))
    sheet = openpyxl.load_workbook(book_path).active
    # A control character is stored as OOXML's _xHHHH_, which Excel reads
    # back and openpyxl leaves as it stands.
    def text(v):
        return re.sub("_x([0-9A-F]{4})_", lambda h: chr(int(h.group(1), 16)), v)
    cells = [[text(c.value) if isinstance(c.value, str) else c.value for c in row]
             for row in sheet.iter_rows()]
    check(plain[0][1] == "=HEADER()" and excel[0][1] == "'=HEADER()",
          f"header: plain {plain[0][1]!r}, excel {excel[0][1]!r}")
    for r, m in enumerate(marks, start=1):
        want = "'" + m if m in risky else m
        for c in (0, 1):
            check(plain[r][c] == m, f"plain row {r}: {plain[r][c]!r} != {m!r}")
            check(excel[r][c] == want, f"excel row {r}: {excel[r][c]!r} != {want!r}")
            check(cells[r][c] == m, f"workbook row {r}: {cells[r][c]!r} != {m!r}")
    check(excel[2][excel[0].index("error")].startswith("строка 3"), f"row 2 error {excel[2]}")

# Controls XML 1.0 cannot hold are dropped from the workbook's text, a NUL
# first of all (it cut the cell); tab, LF and CR stay, and the plain CSV
# keeps every byte.
with tempfile.TemporaryDirectory() as d:
    path = os.path.join(d, "controls.csv")
    with open(path, "wb") as f:
        f.write("Марка;Эт\x00аж\x1b;length_cm;load_kn\n".encode())
        f.write("Б\x00-1\x01\x1f\tось\x0b 2;3\x7f;720;130\n".encode())
        f.write("\"Б-2\r\n\x0c\";\uffff;720;x\n".encode())  # a failed row too
    book_path = os.path.join(d, "c.xlsx")
    plain = run(["batch", path], 1)
    check(b"\xd0\x91\x00-1\x01\x1f\t" in plain and b"\x1b" in plain,
          f"plain CSV lost bytes: {plain[:120]!r}")
    run(["batch", path, "--xlsx", book_path], 1)
    cells = [[c.value for c in row] for row in openpyxl.load_workbook(book_path).active.iter_rows()]
    want = [("Марка", "Этаж"), ("Б-1\tось 2", "3\x7f"), ("Б-2\r\n", None)]
    for r, (mark, floor) in enumerate(want):
        check(re.sub("_x000[9DA]_", lambda h: chr(int(h.group(0)[2:6], 16)), cells[r][0]) == mark,
              f"workbook row {r} mark {cells[r][0]!r} != {mark!r}")
        check(cells[r][1] == floor, f"workbook row {r} floor {cells[r][1]!r} != {floor!r}")

for f in failures:
    print("FAIL", f)
sys.exit(1 if failures else 0)
