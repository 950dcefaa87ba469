#!/usr/bin/python3
"""rigel-cli sheet --by-code and sheet --section: the note of one section,
read back with pdftotext. One section throughout (its b, h and bars
wherever they appear), the loads table's and the check's figures as
`check --json` gives them, the pages numbered in their title blocks; the
original method's report only with --with-original, on a page of its own;
a plain sheet keeps its two pages."""
import json
import os
import re
import subprocess
import sys
import tempfile

cli = sys.argv[1]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def rounded(v, digits):
    """As the note prints a figure: no trailing zeros, a decimal comma."""
    text = f"{v:.{digits}f}"
    text = text.rstrip("0").rstrip(".") if "." in text else text
    return text.replace(".", ",")


def pages_of(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, check=True).stdout
    count = int(re.search(rb"Pages:\s+(\d+)", info).group(1))
    return [re.sub(r"\s+", " ", subprocess.run(
        ["pdftotext", "-layout", "-f", str(p), "-l", str(p), pdf, "-"],
        capture_output=True, check=True).stdout.decode("utf-8")) for p in range(1, count + 1)]


def run(args):
    return subprocess.run([cli] + args, capture_output=True)


DESIGN = ["--length", "720", "--load", "130", "--class", "B25"]
FRACTION = ["--length", "720", "--load", "130.5", "--class", "B25"]
GIVEN = ["--length", "600", "--load", "50", "--class", "B25", "--section", "300x600",
         "--bars", "4x20", "--stirrups", "2x8@150"]
# The load split and collected from a light slab (its live factor 1.3), in
# class of consequences 3.
SPLIT = ["--length", "600", "--permanent", "20", "--live", "30", "--consequence-class", "3",
         "--class", "B25", "--section", "300x600", "--bars", "4x20", "--stirrups", "2x8@150"]
COLLECTED = ["--length", "720", "--slab-permanent", "4.5", "--slab-live", "1.5",
             "--tributary", "6", "--permanent", "3", "--class", "B25"]


def designed_section(args):
    s = json.loads(run(["design", "--json"] + args).stdout)["design"]
    return ["--section", f"{round(s['b_mm'])}x{round(s['h_mm'])}",
            "--bars", f"{s['bar_count']}x{s['bar_diameter_mm']}",
            "--bar-rows", str(len(s["bars_per_row"])),
            "--stirrups", f"{s['stirrup_legs']}x{s['stirrup_diameter_mm']}"
                          f"@{round(s['stirrup_step_mm'])}"]


with tempfile.TemporaryDirectory() as d:
    for name, args, by_code, original in (("by code", DESIGN, True, False),
                                          ("by code with the original", DESIGN, True, True),
                                          ("by code, collected", COLLECTED, True, False),
                                          ("given section", GIVEN, False, False),
                                          ("given section, split", SPLIT, False, False)):
        sheet_args = (["--by-code"] if by_code else []) + args + \
            (["--with-original"] if original else [])
        pdf = os.path.join(d, "note.pdf")
        p = run(["sheet"] + sheet_args + ["--date", "17.12.2026", "-o", pdf])
        check(p.returncode == 0, f"{name}: exit {p.returncode}: {p.stderr!r}")
        if p.returncode != 0:
            continue
        checked = args + designed_section(args) if by_code else args
        c = json.loads(run(["check", "--json"] + checked).stdout)
        pages = pages_of(pdf)
        text = " ".join(pages)
        what = name
        # One section throughout: every b × h and every As the note writes.
        sizes = set(re.findall(r"b × h = (\d+) × (\d+) мм", text))
        check(sizes == {(rounded(c["b_mm"], 0), rounded(c["h_mm"], 0))},
              f"{what}: sections {sizes}")
        areas = set(re.findall(r"As = ([\d,]+) мм²", text))
        check(len(areas) == 1, f"{what}: bar areas {areas}")
        bars = f"{c['bar_count']}Ø{c['bar_diameter_mm']}"
        check(bars in text, f"{what}: no «{bars}»")
        other = {b for b in re.findall(r"(\d+)Ø(\d+) (?:A\d+ )?в \d ряд", text)}
        check(other <= {(str(c["bar_count"]), str(c["bar_diameter_mm"]))},
              f"{what}: other bars {other}")
        check("357,7" not in text and "прогона" not in text or original,
              f"{what}: the original method's section in the note")
        # The loads table row by row, and its totals, as check collects them.
        loads = c["loads"]
        for row in loads["rows"]:
            cells = " ".join([row["title"]] + [rounded(row[k], digits) for k, digits in (
                ("characteristic_kn_m", 2), ("factor", 3), ("design_kn_m", 2),
                ("long_term_kn_m", 2))])
            check(cells in text, f"{what}: no loads row «{cells}»")
        check(f"γn = {rounded(loads['gamma_n'], 2)} (КС-{loads['consequence_class']})" in text,
              f"{what}: no class of consequences")
        for figure in (f"q_n = {rounded(c['service_load_kn_m'], 2)}",
                       f"q_d = {rounded(c['design_load_kn_m'], 2)}",
                       f"q_l = {rounded(loads['q_l_kn_m'], 2)}",
                       f"M_max = {rounded(c['moment_kn_m'], 2)}",
                       f"M_ult = {rounded(c['m_ult_kn_m'], 2)}",
                       f"h0 = {rounded(c['h0_mm'], 1)} мм",
                       f"M/M_ult = {rounded(c['bending_util'], 3)}",
                       f"a_crc1 = {rounded(c['crack_long_mm'], 3)} мм",
                       f"f = 5/48·(1/r)·l² = {rounded(c['deflection_mm'], 1)} мм",
                       c["verdict"]):
            check(figure in text, f"{what}: no «{figure}»")
        # Every page keeps its title block, numbered through.
        for k, page in enumerate(pages):
            check(page.rstrip().endswith(f"Дата {k + 1}") or k == 0,
                  f"{what}: page {k + 1} not numbered: …{page[-60:]!r}")
        check(f"Листов Р 1 {len(pages)}" in pages[0] or f"1 {len(pages)}" in pages[0],
              f"{what}: first page does not count {len(pages)} pages")
        heading = "Результат расчета по исходной методике"
        if original:
            report = run(["report", "--length", "720", "--load", "130",
                          "--separator", ","]).stdout.decode()
            last = pages[-1]
            check(heading in last and all(
                re.sub(r"\s+", " ", line).strip() in last
                for line in report.splitlines() if line.strip()),
                f"{what}: the original's page lacks its lines")
            check(all(heading not in p for p in pages[:-1]), f"{what}: original before the end")
        else:
            check(heading not in text, f"{what}: the original's page unasked")

    # --with-original needs a design of the original method to show.
    for what, args in (("a section", GIVEN), ("a fractional load", ["--by-code"] + FRACTION),
                       ("a load split", ["--by-code"] + COLLECTED)):
        x = os.path.join(d, "x.pdf")
        p = run(["sheet"] + args + ["--with-original", "-o", x])
        check(p.returncode == 2 and p.stderr.startswith(b"rigel-cli: --with-original: "),
              f"--with-original with {what}: {p.returncode} {p.stderr!r}")
        check(not os.path.exists(x), f"--with-original with {what} wrote a file")
    # The load may have a fraction, by the code and with a section of one's own.
    for what, args, row in (("by code", ["--by-code"] + FRACTION, "нагрузка q 130,5"),
                            ("given", GIVEN[:2] + ["--load", "50.5"] + GIVEN[4:],
                             "нагрузка q 50,5")):
        pdf = os.path.join(d, "fraction.pdf")
        p = run(["sheet"] + args + ["-o", pdf])
        check(p.returncode == 0 and row in " ".join(pages_of(pdf)),
              f"a fractional load {what}: {p.returncode} {p.stderr!r}")

    # batch --by-code --sheets: each row's note with the row's own loads, a
    # row given split too, as check collects them for the section chosen.
    csv = os.path.join(d, "rows.csv")
    with open(csv, "w") as f:
        f.write("length_cm;load_kn;permanent;live;consequence_class\n720;130;;;\n600;;20;30;3\n")
    pdf = os.path.join(d, "rows.pdf")
    p = run(["batch", csv, "--by-code", "--sheets", pdf, "-o", os.path.join(d, "rows.out")])
    check(p.returncode == 0, f"batch: {p.returncode} {p.stderr!r}")
    text = " ".join(pages_of(pdf)) if p.returncode == 0 else ""
    for loads in (["--length", "720", "--load", "130"],
                  ["--length", "600", "--permanent", "20", "--live", "30",
                   "--consequence-class", "3"]):
        c = json.loads(run(["check", "--json"] + loads + designed_section(loads)).stdout)
        for row in c["loads"]["rows"]:
            cells = " ".join([row["title"]] + [rounded(row[k], digits) for k, digits in (
                ("characteristic_kn_m", 2), ("factor", 3), ("design_kn_m", 2),
                ("long_term_kn_m", 2))])
            check(cells in text, f"batch {loads}: no loads row «{cells}»")
        check(f"b × h = {rounded(c['b_mm'], 0)} × {rounded(c['h_mm'], 0)} мм" in text,
              f"batch {loads}: not the section check was given")

    # A plain sheet keeps the original method's page and the check's.
    pdf = os.path.join(d, "plain.pdf")
    p = run(["sheet", "--length", "720", "--load", "130", "-o", pdf])
    check(p.returncode == 0, f"plain: {p.stderr!r}")
    pages = pages_of(pdf)
    check(len(pages) == 2 and "Результат расчета (отчет программы)" in pages[0] and
          "Проверка по СП 63.13330.2018" in pages[1], "plain: not its two pages")

    # Designed with its slab, the note's crossbar is a T-section and its
    # check counts the flange; a rectangle stays one.
    for name, slab, shape in (("slab", ["--slab-thickness", "160", "--crossbar-spacing", "6000"],
                               "таврового сечения"),
                              ("no slab", [], "прямоугольного сечения")):
        pdf = os.path.join(d, "tee.pdf")
        p = run(["sheet", "--by-code", "--length", "720", "--load", "130"] + slab + ["-o", pdf])
        check(p.returncode == 0, f"{name}: {p.stderr!r}")
        text = " ".join(pages_of(pdf)) if p.returncode == 0 else ""
        check(f"шарнирно опертая балка {shape}" in text, f"{name}: not «{shape}»")
        check(("сжатая зона в полке" in text) == bool(slab), f"{name}: the flange's zone")

for f in failures:
    print("FAIL", f)
sys.exit(1 if failures else 0)
