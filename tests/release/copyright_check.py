#!/usr/bin/python3
"""The package's copyright file parses as the machine-readable format, every
licence it names is given, and it names the licence the metainfo and the
LICENSE file give.

    copyright_check.py <copyright> <metainfo.xml> <LICENSE>
"""
import sys
import xml.etree.ElementTree as ET

from debian import copyright as dep5


def main(copyright_path, metainfo_path, license_path):
    with open(copyright_path, encoding="utf-8") as f:
        c = dep5.Copyright(f, strict=True)
    if not c.header.upstream_name:
        return "no Upstream-Name"
    standalone = {p.license.synopsis for p in c.all_license_paragraphs()}
    licences = set()
    for files in c.all_files_paragraphs():
        if not files.copyright:
            return f"Files: {' '.join(files.files)} has no Copyright"
        lic = files.license
        if not lic.text and lic.synopsis not in standalone:
            return f"licence {lic.synopsis} is named but not given"
        licences.add(lic.synopsis)
    project = ET.parse(metainfo_path).getroot().findtext("project_license")
    if licences != {project}:
        return f"copyright names {sorted(licences)}, the metainfo {project}"
    with open(license_path, encoding="utf-8") as f:
        if "GNU GENERAL PUBLIC LICENSE" not in f.read(200) or project != "GPL-3.0-or-later":
            return "LICENSE is not the GPL the metainfo names"
    return None


if __name__ == "__main__":
    problem = main(*sys.argv[1:4])
    if problem:
        print(f"copyright: {problem}", file=sys.stderr)
        sys.exit(1)
