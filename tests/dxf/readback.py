#!/usr/bin/python3
"""The working drawing's DXF as a CAD program reads it, here ezdxf: version,
units and code page; the layers by meaning with their colours and weights;
the views in model space at 1:1 (the beam l x h, the section b x h, every
bar a circle of its diameter where the check's layout puts it); DIMENSION
entities that measure what they say; the layout «Лист 1» of A3 with the
frame, the tables' texts and one viewport a view at its scale; no error and
no fix from the auditor; and every text escape read back as written."""
import json
import os
import re
import subprocess
import sys
import tempfile

import ezdxf
from ezdxf import recover
from ezdxf.tools.text import plain_text

sample = sys.argv[1]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def unicode_text(entity):
    """A TEXT as its reader shows it: %%c as Ø, \\U+XXXX as the character."""
    return ezdxf.decode_dxf_unicode(plain_text(entity.dxf.text))


def read(case, folder, title=None):
    dxf_path = os.path.join(folder, case + ".dxf")
    json_path = os.path.join(folder, case + ".json")
    args = [sample, case, dxf_path, json_path] + ([title] if title is not None else [])
    subprocess.run(args, check=True)
    with open(json_path, encoding="utf-8") as f:
        want = json.load(f)
    return dxf_path, want


def audit_clean(case, path):
    doc, auditor = recover.readfile(path)
    check(not auditor.errors and not auditor.fixes,
          f"{case}: recover: {[e.message for e in auditor.errors + auditor.fixes]}")
    again = doc.audit()
    check(not again.errors and not again.fixes,
          f"{case}: audit: {[e.message for e in again.errors + again.fixes]}")


def outlines(space):
    """The closed polylines of the concrete: (x0, y0, x1, y1) each."""
    boxes = []
    for e in space.query('LWPOLYLINE[layer=="Контур"]'):
        pts = [(x, y) for x, y, *_ in e.get_points()]
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        boxes.append((min(xs), min(ys), max(xs), max(ys)))
    return boxes


def near(a, b, tol=1e-6):
    return abs(a - b) <= tol


def shown(dim):
    """A dimension's figure as a reader writes it: the measurement in whole
    millimetres where the text is empty or holds <>."""
    figure = str(round(dim.get_measurement()))
    text = ezdxf.decode_dxf_unicode(dim.dxf.get("text", ""))
    return figure if text == "" else text.replace("<>", figure)


def check_case(case, folder):
    path, want = read(case, folder)
    audit_clean(case, path)
    doc = ezdxf.readfile(path)
    check(doc.dxfversion == "AC1015", f"{case}: version {doc.dxfversion}")
    check(doc.encoding == "cp1251", f"{case}: encoding {doc.encoding}")
    check(doc.header.get("$INSUNITS") == 4, f"{case}: units {doc.header.get('$INSUNITS')}")
    layers = {layer.dxf.name: layer for layer in doc.layers}
    for name in want["layers"]:
        check(name in layers, f"{case}: no layer {name!r} in {sorted(layers)}")
    colours = {layers[n].dxf.color for n in want["layers"] if n in layers}
    check(len(colours) > 1, f"{case}: every layer one colour {colours}")
    weight = {n: layers[n].dxf.lineweight for n in ("Арматура", "Контур", "Размеры")}
    check(weight["Арматура"] == 50 and weight["Арматура"] > weight["Контур"],
          f"{case}: bars {weight['Арматура']}, outline {weight['Контур']}")
    check(weight["Размеры"] == 25, f"{case}: dimensions {weight['Размеры']}")

    msp = doc.modelspace()
    beam, views = want["beam"], want["views"]
    ex, ey = views[0]["origin"]
    sx, sy = views[1]["origin"]
    boxes = outlines(msp)
    check((ex, ey, ex + beam["l"], ey + beam["h"]) in boxes,
          f"{case}: no beam {beam['l']} x {beam['h']} at {ex, ey} in {boxes}")
    check((sx, sy, sx + beam["b"], sy + beam["h"]) in boxes,
          f"{case}: no section {beam['b']} x {beam['h']} at {sx, sy} in {boxes}")
    for e in msp.query('*[layer=="Арматура"]'):
        check(e.dxf.get("lineweight", -1) == -1, f"{case}: a bar's own weight {e}")

    circles = [c for c in msp.query("CIRCLE") if c.dxf.layer == "Арматура"]
    tol = want["tolerance"]
    for bar in want["bars"]:
        found = [c for c in circles
                 if abs(c.dxf.center.x - bar["x"]) <= tol and abs(c.dxf.center.y - bar["y"]) <= tol
                 and near(c.dxf.radius, bar["r"])]
        check(len(found) == 1, f"{case}: bar at {bar} found {len(found)} times")
    check(len(circles) == len(want["bars"]),
          f"{case}: {len(circles)} circles for {len(want['bars'])} bars")

    # Dimensions: each says what it measures; the beam's length, its height
    # and the section's width among them, the zones' chain summing to l.
    dims = msp.query("DIMENSION")
    check(len(dims) > 0, f"{case}: no DIMENSION")
    styles = {s.dxf.name: s for s in doc.dimstyles}
    along, up = [], []
    for d in dims:
        text = shown(d)
        m = d.get_measurement()
        last = re.split(r"[=]", text)[-1]
        check(last == str(round(m)), f"{case}: {text!r} measures {m}")
        style = styles.get(d.dxf.dimstyle)
        check(style is not None, f"{case}: no style {d.dxf.dimstyle!r}")
        if style is not None:
            check(style.dxf.dimtsz > 0 and style.dxf.dimtxt == 2.5 and style.dxf.dimdec == 0,
                  f"{case}: style {style.dxf.name} ticks {style.dxf.dimtsz} "
                  f"figures {style.dxf.dimtxt}")
        p1, p2 = d.dxf.defpoint2, d.dxf.defpoint3
        (up if near(d.dxf.angle, 90) else along).append((min(p1.x, p2.x), max(p1.x, p2.x),
                                                         min(p1.y, p2.y), max(p1.y, p2.y), m,
                                                         d.dxf.dimstyle))
    elevation_style = ezdxf.decode_dxf_unicode(f"ГОСТ 1-{views[0]['scale']}")
    section_style = f"ГОСТ 1-{views[1]['scale']}"
    check(any(near(a[0], ex) and near(a[1], ex + beam["l"]) and a[5] == elevation_style
              for a in along), f"{case}: no dimension of l = {beam['l']}")
    check(any(near(a[2], ey) and near(a[3], ey + beam["h"]) for a in up),
          f"{case}: no dimension of h on the elevation")
    check(any(near(a[0], sx) and near(a[1], sx + beam["b"]) and a[5] == section_style
              for a in along), f"{case}: no dimension of b = {beam['b']}")
    chain = [a for a in along if a[5] == elevation_style and not near(a[4], beam["l"])]
    check(near(sum(a[4] for a in chain), beam["l"]),
          f"{case}: the zones sum to {sum(a[4] for a in chain)}, not {beam['l']}")

    # The layout: A3, the frame, the tables' texts, a viewport a view.
    check("Лист 1" in doc.layout_names(), f"{case}: layouts {doc.layout_names()}")
    paper = doc.layout("Лист 1")
    lay = paper.dxf_layout.dxf
    check((lay.paper_width, lay.paper_height) == tuple(want["sheet"]),
          f"{case}: paper {lay.paper_width} x {lay.paper_height}")
    xs, ys = [], []
    for e in paper.query('*[layer=="Рамка"]'):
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
    texts = [unicode_text(t) for t in paper.query("TEXT")]
    for t in want["texts"]:
        check(t in texts, f"{case}: text {t!r} not found")
    check(not msp.query('*[layer=="Рамка"]'), f"{case}: the frame in model space")

    ports = [v for v in paper.query("VIEWPORT") if v.dxf.id != 1]
    check(len(ports) == len(views), f"{case}: {len(ports)} viewports for {len(views)} views")
    for view, port in zip(views, ports):
        scale = port.dxf.view_height / port.dxf.height
        # Both sizes are written to 6 decimals: the scale to about 1e-7.
        check(near(scale, view["scale"], 1e-6), f"{case}: viewport at 1:{scale}, not "
              f"1:{view['scale']}")
        x0, y0, x1, y1 = view["on_sheet"]
        c = port.dxf.center
        check(near(c.x, (x0 + x1) / 2) and near(c.y, height - (y0 + y1) / 2)
              and near(port.dxf.width, x1 - x0), f"{case}: viewport at {c}")
    # The beam is seen through its window: its outline inside the model
    # window the first viewport shows.
    port = ports[0]
    half_h = port.dxf.view_height / 2
    half_w = half_h * port.dxf.width / port.dxf.height
    vc = port.dxf.view_center_point
    check(vc.x - half_w <= ex and ex + beam["l"] <= vc.x + half_w
          and vc.y - half_h <= ey and ey + beam["h"] <= vc.y + half_h,
          f"{case}: the beam outside its viewport")


# Title texts a reader must get back as given, or as the file had to put
# them: past the BMP and a lone surrogate as U+FFFD, non-characters gone.
ESCAPES = [
    ("😀", "\ufffd"),
    ("45😀020", "45\ufffd020"),
    ("\\U+0041", "\\U+0041"),
    ("a\\b", "a\\b"),
    ("Ø25 × 2 ≤ 3 м³", "Ø25 × 2 ≤ 3 м³"),
    ("x^Jy 100%", "x^Jy 100%"),
    ("a\uffffb\ufffe", "ab"),
    (b"a\xed\xa0\x80b", "a\ufffdb"),
]


def check_escapes(folder):
    for i, (given, read_back) in enumerate(ESCAPES):
        case = "default"
        path, _ = read(case, folder, given)
        audit_clean(f"escape {given!r}", path)
        doc = ezdxf.readfile(path)
        texts = [unicode_text(t) for t in doc.layout("Лист 1").query("TEXT")]
        check(read_back in texts, f"escape {given!r}: read back as none of "
              f"{[t for t in texts if t and t[0] == read_back[0]]}")


with tempfile.TemporaryDirectory() as folder:
    for case in ("two_rows", "deep", "deep_tied"):
        check_case(case, folder)
    check_escapes(folder)

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
