#!/usr/bin/python3
"""batch --sheets with --with-sp63 or --by-code: every designed row's sheet
is two numbered pages, the second the check of the row's section, or by the
code the note of the section it chose, carrying the figures `check --json`
gives for it (given to check as that section)."""
import csv
import io
import json
import os
import re
import subprocess
import sys
import tempfile

cli, sample = sys.argv[1], sys.argv[2]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def rounded(v, digits):
    """As the sheet prints a figure: no trailing zeros."""
    text = f"{v:.{digits}f}"
    return text.rstrip("0").rstrip(".") if "." in text else text


def page_text(pdf, page):
    text = subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), pdf, "-"],
                          capture_output=True, check=True).stdout.decode("utf-8")
    return re.sub(r"\s+", " ", text)


def has(page, figure):
    return figure in page or figure.replace(".", ",") in page


def list_file(d):
    path = os.path.join(d, "list.csv")
    with open(path, "w", encoding="utf-8") as f:
        f.write("mark,length_cm,load_kn,grade,rows,class\n"
                "К-1,720,130,400,1,\nК-2,600,500,300,2,B35\nК-3,450,42.5,200,1,\n"
                "К-4,9000,1,,,\n")
    return path


# name, the list (None: the sample), batch's options, which rows' section.
CASES = [
    ("with-sp63", None, ["--with-sp63"], "original"),
    ("with-sp63, options and a class column", "list",
     ["--with-sp63", "--steel", "A500", "--long-term-share", "0.6", "--class", "B25"],
     "original"),
    ("by-code", None, ["--by-code"], "code"),
    ("by-code, options and a class column", "list",
     ["--by-code", "--stirrup-steel", "A240", "--no-self-weight", "--steel-price", "30"], "code"),
]

with tempfile.TemporaryDirectory() as d:
    for name, source, options, section in CASES:
        path = sample if source is None else list_file(d)
        pdf = os.path.join(d, "sheets.pdf")
        out = os.path.join(d, "out.csv")
        p = subprocess.run([cli, "batch", path, "--sheets", pdf, "-o", out] + options,
                           capture_output=True)
        check(p.returncode in (0, 1), f"{name}: exit {p.returncode}: {p.stderr!r}")
        with open(out, encoding="utf-8") as f:
            rows = list(csv.DictReader(f))
        designed = [r for r in rows if not r["error"].startswith("строка")]
        pages = subprocess.run(["pdfinfo", pdf], capture_output=True, check=True).stdout
        count = int(re.search(rb"Pages:\s+(\d+)", pages).group(1))
        texts = [page_text(pdf, p) for p in range(1, count + 1)]
        # Each row's pages: from one first page (its heading) to the next.
        starts = [p for p, t in enumerate(texts) if "Пояснительная записка Расчет" in t]
        docs = [(a, b) for a, b in zip(starts, starts[1:] + [count])]
        check(len(docs) == len(designed), f"{name}: {len(docs)} sheets for {len(designed)} rows")
        if section == "original":
            check(count == 2 * len(designed), f"{name}: {count} pages for {len(designed)} rows")
        length = next(k for k in rows[0] if k in ("length_cm", "Пролет, см"))
        load = next(k for k in rows[0] if k in ("load_kn", "Нагрузка, кН/м"))
        grade = next(k for k in rows[0] if k in ("grade", "Марка бетона"))
        rows_key = next(k for k in rows[0] if k in ("rows", "Рядов"))
        # Options the check reads as batch does; the row's class over --class.
        shared = [o for o in options if o not in ("--with-sp63", "--by-code")]
        if "--steel-price" in shared:
            i = shared.index("--steel-price")
            del shared[i:i + 2]
        for k, row in enumerate(designed):
            args = ["check", "--json", "--length", row[length], "--load", row[load],
                    "--grade", row[grade], "--rows", row[rows_key]] + shared
            if row.get("class"):
                if "--class" in args:
                    i = args.index("--class")
                    del args[i:i + 2]
                args += ["--class", row["class"]]
            if section == "code":
                args += ["--section", f"{row['b_mm']}x{row['h_mm']}",
                         "--bars", f"{row['bar_count']}x{row['bar_diameter_mm']}",
                         "--bar-rows", row["bar_rows"],
                         "--stirrups", f"{row['stirrup_legs']}x{row['stirrup_diameter_mm']}"
                                       f"@{row['stirrup_step_mm']}"]
            q = subprocess.run([cli] + args, capture_output=True)
            # 3: the section fails a check, its figures all the same.
            check(q.returncode in (0, 3), f"{name}: {args}: {q.stderr!r}")
            c = json.loads(q.stdout)
            what = f"{name}, row {k + 1}"
            if k >= len(docs):
                break
            first, end = docs[k]
            page = " ".join(texts[first + 1:end] if section == "original" else texts[first:end])
            check("Проверка по СП 63.13330.2018" in page, f"{what}: no check page")
            # The title block (form 6) ends each page after the first with its number.
            for p in range(max(first, 1), end):
                check(texts[p].rstrip().endswith(f"Дата {p + 1}"), f"{what}: page {p + 1} number")
            for figure in (f"b × h = {rounded(c['b_mm'], 1)} × {rounded(c['h_mm'], 1)} мм",
                           f"h0 = {rounded(c['h0_mm'], 1)} мм",
                           f"M/M_ult = {rounded(c['bending_util'], 3)}",
                           f"a_crc1 = {rounded(c['crack_long_mm'], 3)} мм",
                           f"f = 5/48·(1/r)·l² = {rounded(c['deflection_mm'], 1)} мм",
                           f"Бетон {c['class']}",
                           f"Арматура {c['steel']}"):
                check(has(page, figure), f"{what}: no «{figure}» on the check page")
            if section == "code":
                check(c["ok"] and row["sp63_ok"] == "1", f"{what}: the code's section fails")

for f in failures:
    print("FAIL", f)
sys.exit(1 if failures else 0)
