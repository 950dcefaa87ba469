#!/usr/bin/python3
"""batch reads a workbook as it reads the same list saved as CSV: openpyxl
writes the book, the csv module the CSV Russian Excel would save of it, and
the two runs must print the same bytes. Then workbooks that are not one, or
that hold more than a list of beams can: each refused with one Russian line
and exit 2, nothing on standard output."""
import csv
import os
import subprocess
import sys
import tempfile
import zipfile

import openpyxl

cli = sys.argv[1]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def run(args):
    p = subprocess.run([cli, "batch"] + args, capture_output=True)
    return p.returncode, p.stdout, p.stderr.decode("utf-8", "replace")


def csv_text(value):
    """A cell as Russian Excel writes it to a CSV."""
    if value is None:
        return ""
    if value is True:
        return "ИСТИНА"
    if value is False:
        return "ЛОЖЬ"
    if isinstance(value, float):
        return repr(value).replace(".", ",")
    return str(value)


HEADER = ["Марка", "Этаж", "Пролет, см", "Нагрузка, кН/м", "Марка бетона", "Рядов", "Сдано"]
ROWS = [
    ["Б-1", 1, 720, 130, 400, 1, True],
    ["Б-2", 1, 600, 500.0, "М300", 2, False],
    ["Б-3", 2, 1200, 85, 250, None, None],
    ["Б-4", 2, 450, 42.5, 200, 1, None],
    None,  # a row left empty in the middle
    ["Б-5", 3, "12,5", 60, None, 2, None],  # a length that is not whole
    ["Б-6 (над проемом)", 3, 240, 15, 150, 1, "да"],
    ["Б-7", 4, 1300, 10, 400, 1, None],  # out of range
    ["Б-8", 4, 360, 0.5, "500", 3, None],  # several faults in one row
]


def write_pair(folder, name, rows, extra_sheet=False):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Ригели"
    sheet.append(HEADER)
    for row in rows:
        if row is None:
            sheet.append([])
        else:
            sheet.append(row)
    if extra_sheet:
        other = book.create_sheet("Второй")
        other.append(["length_cm", "load_kn"])
        other.append([300, 100])
    xlsx = os.path.join(folder, name + ".xlsx")
    book.save(xlsx)
    path = os.path.join(folder, name + ".csv")
    with open(path, "w", encoding="cp1251", newline="") as f:
        w = csv.writer(f, delimiter=";", lineterminator="\r\n")
        w.writerow(HEADER)
        for row in rows:
            w.writerow([csv_text(v) for v in (row if row is not None else [None] * len(HEADER))])
    return xlsx, path


def same(args_csv, args_xlsx, what):
    a = run(args_csv)
    b = run(args_xlsx)
    check(a[0] == b[0], f"{what}: exit {b[0]}, the CSV's {a[0]}: {b[2]!r}")
    check(a[1] == b[1], f"{what}: stdout differs:\n{a[1].decode()}\n---\n{b[1].decode()}")
    check(a[2].replace(".csv", ".xlsx") == b[2], f"{what}: stderr {b[2]!r}, the CSV's {a[2]!r}")
    return b


def refused(path, want, args=()):
    code, out, err = run([path] + list(args))
    check(code == 2, f"{os.path.basename(path)}: exit {code}, want 2: {err!r}")
    check(out == b"", f"{os.path.basename(path)}: wrote {out[:80]!r}")
    check(err.count("\n") == 1 and err.startswith("rigel-cli: batch: ") and want in err,
          f"{os.path.basename(path)}: {err!r} lacks {want!r}")


SHEET_HEAD = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
              '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
              '<sheetData>')
SHEET_TAIL = "</sheetData></worksheet>"


def hand_book(path, sheet_xml, strings=None, compress=zipfile.ZIP_DEFLATED):
    """A minimal workbook of one sheet, its XML as given."""
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    with zipfile.ZipFile(path, "w", compress) as z:
        z.writestr("[Content_Types].xml",
                   '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/'
                   'package/2006/content-types"/>')
        z.writestr("_rels/.rels",
                   '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.'
                   'org/package/2006/relationships"><Relationship Id="rId1" Type="' + rel +
                   '/officeDocument" Target="xl/workbook.xml"/></Relationships>')
        z.writestr("xl/workbook.xml",
                   '<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/'
                   'spreadsheetml/2006/main" xmlns:r="' + rel + '"><sheets><sheet name="Лист1"'
                   ' sheetId="1" r:id="rId1"/></sheets></workbook>')
        rels = ('<Relationship Id="rId1" Type="' + rel + '/worksheet" '
                'Target="worksheets/sheet1.xml"/>')
        if strings is not None:
            rels += ('<Relationship Id="rId2" Type="' + rel + '/sharedStrings" '
                     'Target="sharedStrings.xml"/>')
            z.writestr("xl/sharedStrings.xml",
                       '<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/'
                       'spreadsheetml/2006/main">' + strings + "</sst>")
        z.writestr("xl/_rels/workbook.xml.rels",
                   '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.'
                   'org/package/2006/relationships">' + rels + "</Relationships>")
        z.writestr("xl/worksheets/sheet1.xml", sheet_xml)


with tempfile.TemporaryDirectory(prefix="rigel-workbook-") as d:
    xlsx, path = write_pair(d, "list", ROWS, extra_sheet=True)
    # The same rows, the same errors, the same carried columns, every output.
    same([path], [xlsx], "plain CSV")
    same([path, "--excel"], [xlsx, "--excel"], "Excel CSV")
    same([path, "--by-code", "--with-sp63"], [xlsx, "--by-code", "--with-sp63"], "by the code")
    a, b = os.path.join(d, "a.xlsx"), os.path.join(d, "b.xlsx")
    run([path, "--xlsx", a])
    run([xlsx, "--xlsx", b])
    cells = [[[c.value for c in r] for r in openpyxl.load_workbook(p).active.iter_rows()]
             for p in (a, b)]
    check(cells[0] == cells[1], "the workbooks written from the two differ")
    # The second sheet by its name; a name not in the book lists those that are.
    code, out, _ = run([xlsx, "--sheet", "Второй"])
    check(code == 0 and out.splitlines()[1].startswith(b"300,100,"), f"--sheet: {out[:200]!r}")
    refused(xlsx, "в книге нет листа «Третий»; листы: «Ригели», «Второй»", ["--sheet", "Третий"])
    code, _, err = run([path, "--sheet", "Ригели"])
    check(code == 2 and "--sheet" in err, f"--sheet with a CSV: {code} {err!r}")

    # Inline strings, rich text runs, phonetic runs left out, a formula's cached
    # value (number and text), an exponent, an error value, a formula openpyxl
    # would leave without a value: as the CSV with those cells' texts.
    sheet = (SHEET_HEAD +
             '<row r="1"><c r="A1" t="inlineStr"><is><t>Марка</t></is></c>'
             '<c r="B1" t="s"><v>0</v></c><c r="C1" t="s"><v>1</v></c>'
             '<c r="D1" t="inlineStr"><is><t>Прим.</t></is></c></row>'
             '<row r="2"><c r="A2" t="inlineStr"><is><r><t>Б-</t></r><r><t>1</t></r>'
             '<rPh><t>x</t></rPh></is></c><c r="B2"><f>600+120</f><v>720</v></c>'
             '<c r="C2"><v>1.3E2</v></c><c r="D2" t="str"><f>"a"&amp;"b"</f><v>ab</v></c></row>'
             '<row r="3"><c r="A3" t="inlineStr"><is><t>Б-2</t></is></c><c r="B3"><v>600</v></c>'
             '<c r="C3"><f>B3/0</f></c><c r="D3" t="e"><v>#DIV/0!</v></c></row>'
             + SHEET_TAIL)
    strings = '<si><t>length_cm</t></si><si><r><t>load</t></r><r><t>_kn</t></r></si>'
    hand = os.path.join(d, "hand.xlsx")
    hand_book(hand, sheet, strings)
    with open(os.path.join(d, "hand.csv"), "w", encoding="utf-8") as f:
        f.write("Марка,length_cm,load_kn,Прим.\nБ-1,720,130,ab\nБ-2,600,,#DIV/0!\n")
    code, out, err = run([hand])
    want = run([os.path.join(d, "hand.csv")])
    lines, wanted = out.decode().splitlines(), want[1].decode().splitlines()
    check(lines[:2] == wanted[:2], f"hand-made book: {lines[:2]} != {wanted[:2]}")
    check(len(lines) == 3 and lines[2].startswith("Б-2,600,,#DIV/0!,") and
          "строка 3: в ячейке C3 формула без вычисленного значения" in lines[2] and code == 1,
          f"formula without a value: {code} {lines[2:]!r} {err!r}")

    # Not a workbook, or not one batch will unpack.
    renamed = os.path.join(d, "renamed.xlsx")
    with open(path, "rb") as src, open(renamed, "wb") as dst:
        dst.write(src.read())
    refused(renamed, "не книга Excel (.xlsx) — файл не архив ZIP")
    cut = os.path.join(d, "cut.xlsx")
    with open(xlsx, "rb") as src, open(cut, "wb") as dst:
        data = src.read()
        dst.write(data[: len(data) * 2 // 3])
    refused(cut, "")
    old = os.path.join(d, "old.xlsx")
    with open(old, "wb") as f:
        f.write(b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 504)
    refused(old, "книга Excel 97–2003 (.xls) или книга под паролем")
    bomb = os.path.join(d, "bomb.xlsx")
    hand_book(bomb, SHEET_HEAD + " " * (70 << 20) + SHEET_TAIL)
    refused(bomb, "ZIP-бомбы")
    long_row = os.path.join(d, "long.xlsx")
    hand_book(long_row, SHEET_HEAD +
              '<row r="1"><c t="inlineStr"><is><t>length_cm</t></is></c>'
              '<c t="inlineStr"><is><t>load_kn</t></is></c></row><row r="2">' +
              ('<c t="inlineStr"><is><t>' + "x" * 30000 + "</t></is></c>") * 40 +
              "</row>" + SHEET_TAIL)
    refused(long_row, "строка 2: длиннее 1 МБ")
    laughs = os.path.join(d, "laughs.xlsx")
    hand_book(laughs, '<?xml version="1.0"?><!DOCTYPE w [<!ENTITY a "aaaaaaaaaa">'
              '<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>' +
              SHEET_HEAD[SHEET_HEAD.index("<worksheet"):] + "<row><c><v>&b;</v></c></row>" +
              SHEET_TAIL)
    refused(laughs, "объявление DTD")
    no_header = os.path.join(d, "empty.xlsx")
    hand_book(no_header, SHEET_HEAD + SHEET_TAIL)
    refused(no_header, "нет строки заголовка")
    no_length = os.path.join(d, "nolength.xlsx")
    hand_book(no_length, SHEET_HEAD + '<row><c t="inlineStr"><is><t>load_kn</t></is></c></row>' +
              SHEET_TAIL)
    refused(no_length, "длин")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
