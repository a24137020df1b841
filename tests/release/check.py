"""Checks what a player downloads: dist/ as scripts/build packs it, against a
second build from a clean directory of the same commit.

  python3 tests/release/check.py DIST AGAIN

Both builds give the same bytes; SHA256SUMS lists the programs and the zip
in `<hash> *<file>` form; the zip holds the three programs and the two
guides, in that order, the programs as they are in DIST; each guide is plain
text for Notepad (UTF-8 with a byte-order mark, CRLF line ends only).

Each problem goes to stderr on a line of its own; the last line, on stdout,
is the verdict: "release check: passed" or "release check: FAILED: ...".
"""

import hashlib
import os
import sys
import zipfile

PROGRAMS = ["spintap.exe", "spintap-combo.exe", "spintap-analog.exe", "spintap-any.exe"]
FILES = PROGRAMS + ["spintap-win32.zip", "SHA256SUMS"]
ENTRIES = PROGRAMS + ["spintap-guide-en.txt", "spintap-guide-ja.txt"]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def check(dist, again):
    problems = []
    for where in (dist, again):
        if not os.path.isdir(where):
            return [f"{where} is not a directory"]
        if sorted(os.listdir(where)) != sorted(FILES):
            problems.append(f"{where} holds {sorted(os.listdir(where))}, not {sorted(FILES)}")
    if problems:
        return problems
    for name in FILES:
        if read(os.path.join(dist, name)) != read(os.path.join(again, name)):
            problems.append(f"{name} differs between {dist} and {again}")

    expected = "".join(f"{hashlib.sha256(read(os.path.join(dist, name))).hexdigest()} *{name}\n"
                       for name in PROGRAMS + ["spintap-win32.zip"])
    sums = read(os.path.join(dist, "SHA256SUMS")).decode()
    if sums != expected:
        problems.append(f"SHA256SUMS reads\n{sums}instead of\n{expected}")

    with zipfile.ZipFile(os.path.join(dist, "spintap-win32.zip")) as archive:
        names = archive.namelist()
        if names != ENTRIES:
            problems.append(f"the zip holds {names}, not {ENTRIES}")
        for name in names:
            data = archive.read(name)
            if name.endswith(".exe"):
                if data != read(os.path.join(dist, name)):
                    problems.append(f"{name} in the zip is not dist/{name}")
                continue
            if not data.startswith(b"\xef\xbb\xbf"):
                problems.append(f"{name} has no UTF-8 byte-order mark")
            try:
                data.decode("utf-8")
            except UnicodeDecodeError as error:
                problems.append(f"{name} is not UTF-8: {error}")
            if data.count(b"\n") != data.count(b"\r\n") or data.count(b"\r") != data.count(b"\n"):
                problems.append(f"{name} has line ends other than CRLF")
            if not data.endswith(b"\r\n"):
                problems.append(f"{name} does not end with a line end")
    return problems


def main(arguments):
    if len(arguments) != 2:
        print("usage: python3 tests/release/check.py DIST AGAIN", file=sys.stderr)
        print("release check: FAILED: no DIST and AGAIN to compare")
        return 2
    dist, again = arguments
    problems = check(dist, again)
    for problem in problems:
        print(f"release: {problem}", file=sys.stderr)
    if problems:
        first = problems[0].split("\n")[0]
        more = f" (and {len(problems) - 1} more)" if len(problems) > 1 else ""
        print(f"release check: FAILED: {first}{more}")
        return 1
    print(f"release check: passed: {', '.join(PROGRAMS)}, the zip and SHA256SUMS the same after "
          "a second clean build; SHA256SUMS, zip and guides as a player gets them")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
