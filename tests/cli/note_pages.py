#!/usr/bin/python3
"""rigel-cli sheet --by-code and sheet --section: the note of one section,
read back with pdftotext. One section throughout (its b, h and bars
wherever they appear), the loads table's and the check's figures as
`check --json` gives them, the pages numbered in their title blocks; the
original method's report only with --with-original, on a page of its own;
a plain sheet keeps its two pages. By the code the note's table lists the
sections design --alternatives weighed, the answer marked; the design's
space options and a project reach the note."""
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


ALTERNATIVES = "Рассмотренные варианты: самое дешевое сечение каждой высоты"


def designed_section(args):
    s = json.loads(run(["design", "--json"] + args).stdout)["design"]
    return ["--section", f"{round(s['b_mm'])}x{round(s['h_mm'])}",
            "--bars", f"{s['bar_count']}x{s['bar_diameter_mm']}",
            "--bar-rows", str(len(s["bars_per_row"])),
            "--stirrups", f"{s['stirrup_legs']}x{s['stirrup_diameter_mm']}"
                          f"@{round(s['stirrup_step_mm'])}"]


def alternative_rows(args, count):
    """The table's rows as the note writes the alternatives design lists."""
    listed = json.loads(run(["design", "--json", "--alternatives", str(count)] + args).stdout)
    rows = []
    least = listed["alternatives"][0]["cost_per_m"]
    for i, a in enumerate(listed["alternatives"]):
        rows_text = "1 ряд" if a["bar_rows"] == 1 else "2 ряда"
        dearer = "принят" if i == 0 else f"+{rounded(100 * (a['cost_per_m'] / least - 1), 1)} %"
        rows.append(" ".join([
            str(i + 1), f"{rounded(a['b_mm'], 0)} × {rounded(a['h_mm'], 0)}",
            f"{a['bar_count']}Ø{a['bar_diameter_mm']}, {rows_text}",
            f"{a['stirrup_legs']}Ø{a['stirrup_diameter_mm']} шаг "
            f"{rounded(a['stirrup_step_mm'], 0)}",
            rounded(a["concrete_m3_per_m"], 3), rounded(a["steel_kg_per_m"], 1),
            rounded(a["cost_per_m"], 3), dearer]))
    return rows


def check_alternatives(text, args, count, what):
    """The table after the verdict, every row as design lists it, in order."""
    check(ALTERNATIVES in text, f"{what}: no table of alternatives")
    table = text.split(ALTERNATIVES, 1)[-1]
    at = 0
    for row in alternative_rows(args, count):
        found = table.find(row, at)
        check(found >= 0, f"{what}: no alternative «{row}» in order")
        at = max(at, found)


with tempfile.TemporaryDirectory() as d:
    # The design's space options reach the note (a fixed width and a height
    # cap): one section throughout, the one design chooses in that space.
    SPACE = DESIGN + ["--width", "400", "--max-height", "1000", "--formwork-price", "0.3"]
    for name, args, by_code, original in (("by code", DESIGN, True, False),
                                          ("by code with the original", DESIGN, True, True),
                                          ("by code, collected", COLLECTED, True, False),
                                          ("by code in a space", SPACE, True, False),
                                          ("given section", GIVEN, False, False),
                                          ("given section, split", SPLIT, False, False)):
        sheet_args = (["--by-code"] if by_code else []) + args + \
            (["--with-original"] if original else [])
        pdf = os.path.join(d, "note.pdf")
        p = run(["sheet"] + sheet_args + ["--date", "17.12.2026", "-o", pdf])
        check(p.returncode == 0, f"{name}: exit {p.returncode}: {p.stderr!r}")
        if p.returncode != 0:
            continue
        # check takes the inputs; the space options are design's.
        checked = (DESIGN if args is SPACE else args) + designed_section(args) \
            if by_code else args
        c = json.loads(run(["check", "--json"] + checked).stdout)
        pages = pages_of(pdf)
        whole = " ".join(pages)
        what = name
        if by_code:
            check_alternatives(whole, args, 5, what)
        else:
            check(ALTERNATIVES not in whole, f"{what}: alternatives of a given section")
        text = whole.split(ALTERNATIVES, 1)[0]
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
            text = whole
        else:
            check(heading not in text, f"{what}: the original's page unasked")

    # As many alternatives as asked for; one is the answer alone: no table.
    for count in (2, 12):
        pdf = os.path.join(d, "listed.pdf")
        p = run(["sheet", "--by-code"] + COLLECTED + ["--alternatives", str(count), "-o", pdf])
        check(p.returncode == 0, f"--alternatives {count}: {p.stderr!r}")
        text = " ".join(pages_of(pdf))
        check_alternatives(text, COLLECTED, count, f"--alternatives {count}")
    pdf = os.path.join(d, "alone.pdf")
    p = run(["sheet", "--by-code"] + DESIGN + ["--alternatives", "1", "-o", pdf])
    check(p.returncode == 0 and ALTERNATIVES not in " ".join(pages_of(pdf)),
          f"--alternatives 1: {p.returncode} {p.stderr!r}")
    for bad in (["--alternatives", "0"], ["--alternatives", "51"], ["--width", "120"],
                ["--formwork-price", "-1"]):
        p = run(["sheet", "--by-code"] + DESIGN + bad + ["-o", os.path.join(d, "bad.pdf")])
        check(p.returncode == 2 and bad[0].encode() in p.stderr,
              f"sheet {bad}: {p.returncode} {p.stderr!r}")
    for alone in (DESIGN + ["--alternatives", "3"], DESIGN + ["--width", "400"],
                  ["--project", "p.rigel"]):
        p = run(["sheet"] + alone + ["-o", os.path.join(d, "bad.pdf")])
        check(p.returncode == 2 and b"--by-code" in p.stderr,
              f"sheet {alone} without --by-code: {p.returncode} {p.stderr!r}")
    check(not os.path.exists(os.path.join(d, "bad.pdf")), "a refused sheet wrote a file")

    # A project gives the note its inputs: the same note as its options.
    project = os.path.join(d, "p.rigel")
    with open(project, "w") as f:
        json.dump({"version": 1,
                   "design": {"length_cm": 720, "load_kn": 130, "grade_index": -1,
                              "grade_text": "400", "rows": 1, "exposure": "indoor"},
                   "section": {"length_cm": 660,
                               "loads": {"form": "collected", "permanent_kn_m": 3,
                                         "live_kn_m": 0, "permanent_factor": 1.1,
                                         "live_factor": None, "live_long_share": 0.35,
                                         "slab_permanent_kpa": 4.5, "slab_live_kpa": 1.5,
                                         "tributary_m": 6, "consequence_class": 3,
                                         "self_weight": True},
                               "class": "B25", "steel": "A500", "stirrup_steel": "A240",
                               "exposure": "outdoor", "b_mm": 300, "h_mm": 600,
                               "bar_count": 4, "bar_diameter_mm": 20, "bar_rows": "auto",
                               "stirrup_legs": 2, "stirrup_diameter_mm": 8,
                               "stirrup_step_mm": 150, "as_designed": False}}, f)
    options = ["--length", "660", "--permanent", "3", "--permanent-factor", "1.1",
               "--live-long-share", "0.35", "--slab-permanent", "4.5", "--slab-live", "1.5",
               "--tributary", "6", "--consequence-class", "3", "--class", "B25",
               "--steel", "A500", "--stirrup-steel", "A240", "--exposure", "outdoor"]
    texts = []
    for inputs in (["--project", project], options):
        pdf = os.path.join(d, "project.pdf")
        p = run(["sheet", "--by-code"] + inputs + ["--width", "300", "--date", "17.12.2026",
                                                   "-o", pdf])
        check(p.returncode == 0, f"project: {p.returncode} {p.stderr!r}")
        texts.append(pages_of(pdf) if p.returncode == 0 else [])
    check(texts[0] == texts[1] and texts[0], "project: not the note of its options")
    check("b × h = 300 ×" in " ".join(texts[0]), "project: the width not the command's")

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
    notes = text.split(ALTERNATIVES)
    check(len(notes) == 3, f"batch: {len(notes) - 1} tables of alternatives for 2 rows")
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
        check_alternatives(text, loads, 5, f"batch {loads}")
    pdf = os.path.join(d, "three.pdf")
    p = run(["batch", csv, "--by-code", "--sheets", pdf, "--alternatives", "3"])
    check(p.returncode == 0, f"batch --alternatives 3: {p.returncode} {p.stderr!r}")
    check_alternatives(" ".join(pages_of(pdf)) if p.returncode == 0 else "",
                       ["--length", "720", "--load", "130"], 3, "batch --alternatives 3")
    for alone in (["--by-code"], ["--sheets", pdf]):
        p = run(["batch", csv, "--alternatives", "3"] + alone)
        check(p.returncode == 2, f"batch --alternatives with {alone} alone: {p.returncode}")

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
