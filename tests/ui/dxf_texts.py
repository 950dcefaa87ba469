#!/usr/bin/python3
"""Every TEXT of a DXF as a CAD program reads it (ezdxf), one a line: model
space's and the layouts'."""
import sys

import ezdxf
from ezdxf.tools.text import plain_text

doc = ezdxf.readfile(sys.argv[1])
for layout in doc.layouts:
    for entity in layout.query("TEXT"):
        print(ezdxf.decode_dxf_unicode(plain_text(entity.dxf.text)))
