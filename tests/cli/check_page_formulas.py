#!/usr/bin/python3
"""sheet's check pages: each formula printed as its case computes it and every
figure in the digits check --json gives, for an over-reinforced section, an
uncracked one and a load given split; the intermediate figures of the
serviceability checks are on the page."""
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
    """As the sheet prints a figure: no trailing zeros."""
    text = f"{v:.{digits}f}"
    return text.rstrip("0").rstrip(".") if "." in text else text


def has(page, figure):
    return figure in page or figure.replace(".", ",") in page


SECTION = ["--stirrups", "2x8@150", "--separator", "."]
CASES = [
    ("over-reinforced", ["--length", "600", "--load", "60", "--class", "B20", "--section",
                         "300x700", "--bars", "8x28", "--bar-rows", "2"], "over"),
    ("uncracked", ["--length", "300", "--load", "5", "--class", "B25", "--section", "400x1000",
                   "--bars", "2x12"], "plain"),
    ("split load", ["--length", "600", "--permanent", "30", "--live", "18", "--class", "B25",
                    "--section", "300x600", "--bars", "6x22"], "plain"),
]

with tempfile.TemporaryDirectory() as d:
    for name, args, case in CASES:
        pdf = os.path.join(d, "sheet.pdf")
        p = subprocess.run([cli, "sheet"] + args + SECTION + ["-o", pdf], capture_output=True)
        check(p.returncode == 0, f"{name}: sheet exits {p.returncode}: {p.stderr!r}")
        q = subprocess.run([cli, "check", "--json"] + args + SECTION, capture_output=True)
        check(q.returncode in (0, 3), f"{name}: check exits {q.returncode}: {q.stderr!r}")
        if failures:
            continue
        c = json.loads(q.stdout)
        # The check may run over more than one page: all of them, the title
        # blocks' words between.
        text = subprocess.run(["pdftotext", pdf, "-"],
                              capture_output=True, check=True).stdout.decode("utf-8")
        page = re.sub(r"\s+", " ", text)
        ult = rounded(c["m_ult_kn_m"], 2)
        over = c["xi"] > c["xi_r"]
        check(over == (case == "over"), f"{name}: ξ {c['xi']} against ξR {c['xi_r']}")
        if over:
            check(has(page, f"M_ult = αR·Rb·b·h0² = "), f"{name}: no αR form")
            check(has(page, f"² = {ult} кН·м"), f"{name}: αR form's value is not {ult}")
            check("M_ult = Rb·b·x·(h0 − x/2)" not in page, f"{name}: the rectangle's form")
        else:
            check(has(page, f"M_ult = Rb·b·x·(h0 − x/2) = "), f"{name}: no rectangle form")
            check(has(page, f"/2) = {ult} кН·м"), f"{name}: M_ult is not {ult}")
        loads = c["loads"]
        for figure in (f"ξ = x/h0 = ", f"ξR = {rounded(c['xi_r'], 3)}",
                       f"M/M_ult = {rounded(c['bending_util'], 3)}",
                       f"M_crc = Rbt,ser·W_pl = {rounded(c['m_crc_kn_m'], 2)} кН·м",
                       f"q_d = γn·Σ = {rounded(loads['q_d_kn_m'], 2)} кН/м",
                       f"q_n = {rounded(loads['q_n_kn_m'], 2)} кН/м",
                       f"a_crc1 = {rounded(c['crack_long_mm'], 3)} мм",
                       f"f = 5/48·(1/r)·l² = {rounded(c['deflection_mm'], 1)} мм",
                       "Сбор нагрузок", "A_red = ", "y_t = ", "I_red = ", "W_pl = ",
                       "μ = As/(b·h0) = ", "x_m = ", "I_cr = "):
            check(has(page, figure), f"{name}: no «{figure}» on the check page")
        # Below M_crc the curvatures are the uncracked section's.
        if name == "uncracked":
            check(page.count("без трещин, E_b1") == 3, f"{name}: not all three uncracked")
        else:
            check(page.count("с трещинами, ψs") == 3, f"{name}: not all three cracked")

for f in failures:
    print("FAIL", f)
sys.exit(1 if failures else 0)
