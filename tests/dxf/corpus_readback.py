#!/usr/bin/python3
"""Every input of a drawing fuzzer's corpus that its tool draws, written
by the writers and read back: the SVG by an XML parser (well-formed, <svg>
at its root), the DXF by ezdxf (it loads, its auditor finds nothing to
fix, and its texts decode). --texts: every DXF holds a text, as every
sheet does (a model of the writers' fuzzer may hold none)."""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import ezdxf
from ezdxf import recover

tool, corpus = sys.argv[1], sys.argv[2]
want_texts = "--texts" in sys.argv[3:]
failures = []
with tempfile.TemporaryDirectory() as folder:
    count = int(subprocess.run([tool, corpus, folder], check=True,
                               capture_output=True, text=True).stdout)
    if count == 0:
        failures.append("no request of the corpus was drawn")
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if name.endswith(".svg"):
            try:
                root = ET.parse(path).getroot()
                if not root.tag.endswith("svg"):
                    failures.append(f"{name}: root {root.tag}")
            except ET.ParseError as e:
                failures.append(f"{name}: {e}")
        elif name.endswith(".dxf"):
            try:
                doc = ezdxf.readfile(path)
                _, auditor = recover.readfile(path)
            except Exception as e:  # any failure to load is the finding
                failures.append(f"{name}: {e}")
                continue
            found = auditor.errors + auditor.fixes
            if found:
                failures.append(f"{name}: auditor: {[e.message for e in found][:5]}")
            texts = [t for t in doc.entitydb.values()
                     if t.dxftype() in ("TEXT", "MTEXT")]
            if want_texts and not texts:
                failures.append(f"{name}: no text")
            for t in texts:
                ezdxf.decode_dxf_unicode(t.dxf.text)
for f in failures:
    print(f)
sys.exit(1 if failures else 0)
