#!/usr/bin/env python3
"""The reference's completeness check: runs doxygen over the installed headers
and fails when a public name there has no documentation.

Doxygen itself names every undocumented member of a documented scope:
function, property, signal, enumeration, type and constant
(WARN_IF_UNDOCUMENTED), and fails at the end (WARN_AS_ERROR =
FAIL_ON_WARNINGS); its warnings are printed here. What it lets pass silently
is read from its XML output: a header without its opening \\file comment
(whose members doxygen then leaves unchecked), a class, struct or namespace
without words, and the values of an enumeration.

    check_reference.py DOXYGEN DOXYFILE XML_FOLDER SOURCE_ROOT
"""

import pathlib
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET


def has_text(element):
    return element is not None and "".join(element.itertext()).strip() != ""


def at_property_line(warning):
    """Doxygen places a Q_PROPERTY at the end of its file: the line of the
    Q_PROPERTY itself is the one to name."""
    found = re.match(r"(.*):(\d+): (.*Member (\w+) \(property\).*)", warning)
    if not found:
        return warning
    path, _, text, name = found.groups()
    try:
        lines = pathlib.Path(path).read_text().splitlines()
    except OSError:
        return warning
    for number, line in enumerate(lines, 1):
        if re.search(rf"Q_PROPERTY\(.*\b{name} READ\b", line):
            return f"{path}:{number}: {text}"
    return warning


def place_of(element, source_root, fallback):
    location = element.find("location")
    if location is None:
        return fallback
    return f"{source_root / location.get('file')}:{location.get('line') or 1}"


def undocumented_in_xml(xml_folder, source_root):
    """(place, what) of every header, class, namespace and enumeration value
    without words."""
    found = {}
    for path in sorted(xml_folder.glob("*.xml")):
        if path.name in ("index.xml", "Doxyfile.xml"):
            continue
        root = ET.parse(path).getroot()
        for compound in root.iter("compounddef"):
            kind = compound.get("kind")
            if kind not in ("file", "class", "struct", "union", "namespace") or compound.get("prot") == "private":
                continue
            # The main page's Markdown file is no header.
            if kind == "file" and not compound.findtext("compoundname", "").endswith(".h"):
                continue
            if has_text(compound.find("briefdescription")) or has_text(compound.find("detaileddescription")):
                continue
            what = "File" if kind == "file" else "Compound"
            found[compound.get("id")] = (place_of(compound, source_root, path.name),
                                         f"{what} {compound.findtext('compoundname')} is not documented.")
        for enum in root.iter("memberdef"):
            if enum.get("kind") != "enum" or enum.get("prot") == "private":
                continue
            place = place_of(enum, source_root, path.name)
            enum_name = enum.findtext("qualifiedname") or enum.findtext("name")
            for value in enum.findall("enumvalue"):
                if has_text(value.find("briefdescription")) or has_text(value.find("detaileddescription")):
                    continue
                # An enumeration is listed with its file and its scope alike.
                found[value.get("id")] = (place, f"Enumeration value {value.findtext('name')} of {enum_name} is not documented.")
    return sorted(found.values())


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    doxygen, doxyfile = sys.argv[1], sys.argv[2]
    xml_folder, source_root = pathlib.Path(sys.argv[3]), pathlib.Path(sys.argv[4])
    # A value or a name removed since the last run must not linger there.
    shutil.rmtree(xml_folder, ignore_errors=True)
    run = subprocess.run([doxygen, doxyfile], stderr=subprocess.PIPE, text=True)
    # Doxygen may name a member once for each place it is listed.
    warnings = list(dict.fromkeys(at_property_line(line) for line in run.stderr.splitlines() if line.strip()))
    for line in warnings:
        print(line)
    if not xml_folder.is_dir():
        print(f"doxygen wrote no XML to {xml_folder}")
        return 1
    missing = undocumented_in_xml(xml_folder, source_root)
    for place, what in missing:
        print(f"{place}: error: {what}")
    problems = len(warnings) + len(missing)
    if run.returncode != 0 or problems:
        print(f"The reference is incomplete: {problems} problem(s), doxygen exited with {run.returncode}.")
        return 1
    print("Every public name of the installed headers is documented.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
