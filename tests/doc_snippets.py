#!/usr/bin/env python3
"""Builds the C++ blocks of README.md and docs/*.md against this build.

    doc_snippets.py --compiler CXX --flags FLAGS --work DIR ROOT

Every ```cpp block of ROOT/README.md and ROOT/docs/*.md follows a marker
that readers do not see, an HTML comment on the line before it (blank lines
between are allowed):

    <!-- snippet: program -->    a whole program: compiled and linked
    <!-- snippet: fragment -->   lines of a function body: compiled only

A fragment is compiled inside a function that has `TDialButton* dial` and
`QWidget* parentWidget` in scope, after "dial/DialButton.h"; its own
#include lines go before that function. Compiler messages name the Markdown
file and line. A block without a marker, a program without main, or a
README without a C++ block fails as well.

FLAGS holds one argument a line: lines under "[compile]" go to every
compilation, lines under "[link]" after the objects of a program's link.
"""

import argparse
import pathlib
import re
import subprocess
import sys
import time

FENCE = re.compile(r"^(\s*)(```+|~~~+)\s*(\S*)")
MARKER = re.compile(r"^\s*<!--\s*snippet:\s*(\S+)\s*-->\s*$")
KINDS = ("program", "fragment")


class Block:
    def __init__(self, path, line, kind, text):
        self.path = path  # the Markdown file
        self.line = line  # the block's first line of code, counted from 1
        self.kind = kind  # "program", "fragment" or None (no marker)
        self.text = text  # its lines, the fence's indentation taken off

    def where(self):
        return f"{self.path}:{self.line}"


def read_blocks(path, shown):
    """The ```cpp blocks of one Markdown file, each with its marker."""
    lines = path.read_text(encoding="utf-8").splitlines()
    blocks = []
    index = 0
    while index < len(lines):
        fence = FENCE.match(lines[index])
        if not fence:
            index += 1
            continue
        indent, mark, language = fence.group(1), fence.group(2), fence.group(3).lower()
        end = index + 1
        while end < len(lines) and not lines[end].strip().startswith(mark):
            end += 1
        if language in ("cpp", "c++"):
            kind = None
            before = index - 1
            while before >= 0 and not lines[before].strip():
                before -= 1
            if before >= 0:
                marker = MARKER.match(lines[before])
                if marker:
                    kind = marker.group(1)
            body = [line[len(indent):] if line.startswith(indent) else line.lstrip() for line in lines[index + 1:end]]
            blocks.append(Block(shown, index + 2, kind, body))
        index = end + 1
    return blocks


def source_of(block):
    """The translation unit that builds the block, with #line pointing into the Markdown."""
    quoted = block.where().rsplit(":", 1)[0].replace("\\", "\\\\").replace('"', '\\"')
    if block.kind == "program":
        return f'#line {block.line} "{quoted}"\n' + "\n".join(block.text) + "\n"
    includes = []
    body = []
    for number, line in enumerate(block.text):
        if line.lstrip().startswith("#include"):
            includes.append(f'#line {block.line + number} "{quoted}"\n{line}')
            body.append("")  # keeps the lines below where they are
        else:
            body.append(line)
    return ("#include \"dial/DialButton.h\"\n"
            + "\n".join(includes) + "\n"
            + "[[maybe_unused]] static void documentedFragment([[maybe_unused]] TDialButton* dial,\n"
            + "                                               [[maybe_unused]] QWidget* parentWidget)\n"
            + "{\n"
            + f'#line {block.line} "{quoted}"\n'
            + "\n".join(body) + "\n"
            + "}\n")


def read_flags(path):
    sections = {"compile": [], "link": []}
    current = None
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line:
            continue
        if line.startswith("[") and line.endswith("]"):
            current = sections[line[1:-1]]
        elif current is not None:
            current.append(line)
    return sections


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--compiler", required=True)
    parser.add_argument("--flags", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("root")
    arguments = parser.parse_args()

    root = pathlib.Path(arguments.root)
    work = pathlib.Path(arguments.work)
    work.mkdir(parents=True, exist_ok=True)
    flags = read_flags(arguments.flags)

    documents = [root / "README.md"] + sorted((root / "docs").glob("*.md"))
    blocks = []
    for document in documents:
        blocks += read_blocks(document, document.relative_to(root).as_posix())

    failures = []
    if not any(block.path == "README.md" for block in blocks):
        failures.append("README.md holds no ```cpp block: nothing of it was built")
    if not any(block.kind == "program" for block in blocks):
        failures.append("no block is marked <!-- snippet: program -->: no program of the documents was linked")

    for number, block in enumerate(blocks, 1):
        if block.kind not in KINDS:
            found = "no marker" if block.kind is None else f"the marker '{block.kind}'"
            failures.append(f"{block.where()}: a ```cpp block with {found}; put <!-- snippet: program --> "
                            "or <!-- snippet: fragment --> on the line before it")
            print(f"FAIL {block.where()}: no snippet marker")
            continue
        if block.kind == "program" and not any(re.search(r"\bint\s+main\s*\(", line) for line in block.text):
            failures.append(f"{block.where()}: marked as a program but has no main()")
            print(f"FAIL {block.where()}: a program without main()")
            continue
        source = work / f"block{number}.cpp"
        source.write_text(source_of(block), encoding="utf-8")
        if block.kind == "program":
            command = [arguments.compiler, *flags["compile"], str(source), "-o", str(work / f"block{number}"),
                       *flags["link"]]
            done = "compiled and linked"
        else:
            command = [arguments.compiler, *flags["compile"], "-fsyntax-only", str(source)]
            done = "compiled"
        started = time.monotonic()
        result = subprocess.run(command, capture_output=True, text=True, cwd=root)
        seconds = time.monotonic() - started
        if result.returncode != 0:
            failures.append(f"{block.where()}: the {block.kind} does not build")
            print(f"FAIL {block.where()} ({block.kind}): the compiler said\n{result.stdout}{result.stderr}")
        else:
            print(f"ok   {block.where()} ({block.kind}, {done}, {seconds:.1f} s)")

    if failures:
        print("\n" + "\n".join(failures), file=sys.stderr)
        return 1
    print(f"\nAll {len(blocks)} C++ blocks build.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
