#!/usr/bin/env python3
"""The reference's completeness check: runs doxygen over the installed headers
and fails when a public name there has no documentation.

Doxygen itself names every undocumented class, function, property, signal,
enumeration, type and constant (WARN_IF_UNDOCUMENTED) and fails at the end
(WARN_AS_ERROR = FAIL_ON_WARNINGS); its warnings go to the output as they
come. The values of an enumeration it lets pass silently, so they are read
from its XML output here.

    check_reference.py DOXYGEN DOXYFILE XML_FOLDER
"""

import pathlib
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET


def has_text(element):
    return element is not None and "".join(element.itertext()).strip() != ""


def undocumented_enum_values(xml_folder):
    """(place, value, enumeration) of every enumeration value without words."""
    found = {}
    for path in sorted(xml_folder.glob("*.xml")):
        if path.name in ("index.xml", "Doxyfile.xml"):
            continue
        root = ET.parse(path).getroot()
        for enum in root.iter("memberdef"):
            if enum.get("kind") != "enum" or enum.get("prot") == "private":
                continue
            location = enum.find("location")
            place = f"{location.get('file')}:{location.get('line')}" if location is not None else path.name
            enum_name = enum.findtext("qualifiedname") or enum.findtext("name")
            for value in enum.findall("enumvalue"):
                if has_text(value.find("briefdescription")) or has_text(value.find("detaileddescription")):
                    continue
                # An enumeration is listed with its file and its scope alike.
                found[value.get("id")] = (place, value.findtext("name"), enum_name)
    return sorted(found.values())


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    doxygen, doxyfile, xml_folder = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    # A value or a name removed since the last run must not linger there.
    shutil.rmtree(xml_folder, ignore_errors=True)
    run = subprocess.run([doxygen, doxyfile], stderr=subprocess.PIPE, text=True)
    warnings = [line for line in run.stderr.splitlines() if line.strip()]
    for line in warnings:
        print(line)
    if not xml_folder.is_dir():
        print(f"doxygen wrote no XML to {xml_folder}")
        return 1
    missing = undocumented_enum_values(xml_folder)
    for place, value, enum_name in missing:
        print(f"{place}: error: Enumeration value {value} of {enum_name} is not documented.")
    problems = len(warnings) + len(missing)
    if run.returncode != 0 or problems:
        print(f"The reference is incomplete: {problems} problem(s), doxygen exited with {run.returncode}.")
        return 1
    print("Every public name of the installed headers is documented.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
