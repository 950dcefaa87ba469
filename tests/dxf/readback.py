#!/usr/bin/python3
"""The sheet's DXF as a CAD program reads it, here ezdxf: version and units,
the layers by meaning, every text of the parts list and the title block
as Unicode, the frame 420 x 297 mm, and every bar of the section a circle of
its diameter at the section's scale where the check's layout puts it."""
import json
import os
import subprocess
import sys
import tempfile

import ezdxf
from ezdxf.tools.text import plain_text

sample = sys.argv[1]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def unicode_text(entity):
    """A TEXT as its reader shows it: %%c as Ø, \\U+XXXX as the character."""
    return ezdxf.decode_dxf_unicode(plain_text(entity.dxf.text))


def read(case, folder):
    dxf_path = os.path.join(folder, case + ".dxf")
    json_path = os.path.join(folder, case + ".json")
    subprocess.run([sample, case, dxf_path, json_path], check=True)
    with open(json_path, encoding="utf-8") as f:
        want = json.load(f)
    return ezdxf.readfile(dxf_path), want


def check_case(case, folder):
    doc, want = read(case, folder)
    check(doc.dxfversion == "AC1015", f"{case}: version {doc.dxfversion}")
    check(doc.encoding == "cp1251", f"{case}: encoding {doc.encoding}")
    check(doc.header.get("$INSUNITS") == 4, f"{case}: units {doc.header.get('$INSUNITS')}")
    layers = {layer.dxf.name for layer in doc.layers}
    for name in want["layers"]:
        check(name in layers, f"{case}: no layer {name!r} in {sorted(layers)}")

    msp = doc.modelspace()
    texts = [unicode_text(t) for t in msp.query("TEXT")]
    for t in want["texts"]:
        check(t in texts, f"{case}: text {t!r} not found")
    for e in msp.query("TEXT"):
        check(e.dxf.layer == "Текст", f"{case}: text {e.dxf.text!r} on {e.dxf.layer!r}")

    # The frame: everything on its layer spans the sheet exactly.
    xs, ys = [], []
    for e in msp.query('*[layer=="Рамка"]'):
        if e.dxftype() == "LWPOLYLINE":
            for x, y, *_ in e.get_points():
                xs.append(x)
                ys.append(y)
        elif e.dxftype() == "LINE":
            xs += [e.dxf.start.x, e.dxf.end.x]
            ys += [e.dxf.start.y, e.dxf.end.y]
    width, height = want["sheet"]
    check(xs and min(xs) == 0 and max(xs) == width, f"{case}: frame x {min(xs)}..{max(xs)}")
    check(ys and min(ys) == 0 and max(ys) == height, f"{case}: frame y {min(ys)}..{max(ys)}")

    circles = [c for c in msp.query("CIRCLE") if c.dxf.layer == "Арматура"]
    tol = want["tolerance"]
    for bar in want["bars"]:
        near = [c for c in circles
                if abs(c.dxf.center.x - bar["x"]) <= tol and abs(c.dxf.center.y - bar["y"]) <= tol
                and abs(c.dxf.radius - bar["r"]) < 1e-6]
        check(len(near) == 1, f"{case}: bar at {bar} found {len(near)} times")
    check(len(circles) == len(want["bars"]),
          f"{case}: {len(circles)} circles for {len(want['bars'])} bars")


with tempfile.TemporaryDirectory() as folder:
    for case in ("two_rows", "deep"):
        check_case(case, folder)

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
