#!/usr/bin/env python3
"""Lists the enum values without documentation in doxygen's XML output.

Doxygen warns about undocumented enums but not about their values, so the
API reference's check (scripts/api-docs.sh) reads the XML for them:
    undocumented-enum-values.py XML_DIR ROOT AREA...
prints one "FILE:LINE: Enum value NAME of ENUM is not documented." line per
value of an enum declared in one of the AREAs (folders or headers, relative
to ROOT), skipping `detail` namespaces.
"""
import os
import sys
import xml.etree.ElementTree as ET


def documented(element):
    return any("".join(element.find(part).itertext()).strip()
               for part in ("briefdescription", "detaileddescription") if element.find(part) is not None)


def in_areas(path, root, areas):
    relative = os.path.relpath(path, root)
    return any(relative == area or relative.startswith(area.rstrip("/") + "/") for area in areas)


def main():
    xml_dir, root, areas = sys.argv[1], os.path.realpath(sys.argv[2]), sys.argv[3:]
    seen = set()
    for name in sorted(os.listdir(xml_dir)):
        if not name.endswith(".xml") or name == "index.xml":
            continue
        compound = ET.parse(os.path.join(xml_dir, name)).getroot().find("compounddef")
        if compound is None or "::detail" in compound.findtext("compoundname", "") + "::":
            continue
        for enum in compound.iter("memberdef"):
            location = enum.find("location")
            if enum.get("kind") != "enum" or enum.get("prot") != "public" or location is None:
                continue
            path = os.path.realpath(os.path.join(root, location.get("file")))
            if not in_areas(path, root, areas):
                continue
            for value in enum.findall("enumvalue"):
                line = f"{path}:{location.get('line')}: Enum value {value.findtext('name')} of " \
                       f"{compound.findtext('compoundname')}::{enum.findtext('name')} is not documented."
                if not documented(value) and line not in seen:
                    seen.add(line)
                    print(line)


if __name__ == "__main__":
    main()
