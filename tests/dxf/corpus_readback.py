#!/usr/bin/python3
"""Every drawing request of the fuzzer's corpus that the reader takes,
written by the sheet's writers and read back: the SVG by an XML parser
(well-formed), the DXF by ezdxf (it loads and its
texts decode)."""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import ezdxf

tool, corpus = sys.argv[1], sys.argv[2]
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
            except Exception as e:  # any failure to load is the finding
                failures.append(f"{name}: {e}")
                continue
            texts = [t for t in doc.entitydb.values()
                     if t.dxftype() in ("TEXT", "MTEXT")]
            if not texts:
                failures.append(f"{name}: no text")
            for t in texts:
                ezdxf.decode_dxf_unicode(t.dxf.text)
for f in failures:
    print(f)
sys.exit(1 if failures else 0)
