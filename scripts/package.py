"""Packs a release directory (scripts/build runs it):

  python3 scripts/package.py VERSION EPOCH BUILT DIST PROGRAM...

BUILT holds PROGRAM.exe for each PROGRAM named; DIST gets spintap-win32.zip
with those programs, in that order, and the player's guide in English and
Japanese, made from the user-guide sections of README.md and
README.ja.md as plain text for Notepad (UTF-8 with a byte-order mark, CRLF
line ends).

The zip is the same bytes on every build of one commit: its entries in a
fixed order, each dated EPOCH (the time of the last commit), with fixed
attributes.
"""

import os
import re
import sys
import time
import unicodedata
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GUIDE_START = "<!-- user guide: start -->"
GUIDE_END = "<!-- user guide: end -->"
# Parts of the guide that only make sense in the repository (a picture).
REPOSITORY_START = "<!-- repository only: start -->"
REPOSITORY_END = "<!-- repository only: end -->"
WIDTH = 78

# (README, file in the zip, title line, quotes around code)
GUIDES = [
    ("README.md", "spintap-guide-en.txt", "spintap {version}: a player's guide for Windows",
     '""'),
    ("README.ja.md", "spintap-guide-ja.txt", "spintap {version} Windows 版の説明書", "「」"),
]


class GuideError(Exception):
    pass


def is_wide(c):
    return unicodedata.east_asian_width(c) in "WF"


def width(text):
    """Display columns: two for a wide (Japanese) character."""
    return sum(2 if is_wide(c) else 1 for c in text)


# A line does not begin with closing punctuation, nor end with an opening one.
NO_LINE_START = set("、。，．）」』】・ー！？：；…")
NO_LINE_END = set("（「『【")


def wrap(text, first_indent, indent, limit=WIDTH):
    """Fills a paragraph to limit display columns: breaks at blanks, and
    between wide (Japanese) characters."""
    # Pieces: runs of narrow text up to and including a blank, or one wide character.
    found = re.findall(r"[^\s\u3000-\u9fff\uff00-\uffef]+\s*|\s+|.", text)
    # Closing punctuation stays with what it follows, an opening bracket with
    # what follows it.
    pieces = []
    for piece in found:
        if pieces and (piece[0] in NO_LINE_START or piece[0] in ":;,.)!?"
                       or pieces[-1].rstrip()[-1:] in NO_LINE_END | set("(")):
            pieces[-1] += piece
        else:
            pieces.append(piece)
    pieces = keep_quotes(pieces, limit - width(indent))
    lines = []
    line = first_indent
    for piece in pieces:
        candidate = line + piece
        if width(candidate.rstrip()) > limit and line.strip():
            lines.append(line.rstrip())
            line = indent + piece.lstrip()
        else:
            line = candidate
    if line.strip():
        lines.append(line.rstrip())
    return lines


def keep_quotes(pieces, limit):
    """Joins the pieces of each 「…」 quote into one, so that a program's text
    quoted in the guide stays on one line, unless it is longer than one."""
    out = []
    quote = []
    for piece in pieces:
        if quote or ("「" in piece and "」" not in piece[piece.index("「"):]):
            quote.append(piece)
            if "」" in piece:
                whole = "".join(quote)
                out += [whole] if width(whole.strip()) <= limit else quote
                quote = []
        else:
            out.append(piece)
    return out + quote


# A blank inside code that the filling must not break at.
NO_BREAK = "\u2060"
# The second blank line before a heading.
SPACER = "\0"


def inline(text, source, quotes):
    """Markdown inline markup as plain text: code with blanks in it between
    quotes (unless it has quotes of its own), and kept on one line."""
    if re.search(r"!\[", text):
        raise GuideError(f"{source}: a picture outside a repository-only part: {text!r}")

    def link(match):
        label, target = match.group(1), match.group(2)
        if not re.match(r"https?://", target):
            raise GuideError(f"{source}: a link to {target}, which is not in the zip")
        return f"{label} ({target})"
    text = re.sub(r"\[([^\]]*)\]\(([^)]*)\)", link, text)
    text = re.sub(r"\*\*([^*]+)\*\*", r"\1", text)

    def code(match):
        content = match.group(1)
        if " " in content.strip() and '"' not in content:
            return quotes[0] + content.strip().replace(" ", NO_BREAK) + quotes[1]
        return content
    text = re.sub(r"`([^`]+)`", code, text)
    # Japanese brackets need no blank between them and Japanese text.
    return re.sub(r"(?<=[^\x00-\x7f]) (?=「)|(?<=」) (?=[^\x00-\x7f])", "", text)


def table(rows, source, quotes):
    """A table in aligned columns when it fits, else one entry per row: the
    first cell, then the others indented beneath it."""
    cells = [[inline(c.strip(), source, quotes).replace(NO_BREAK, " ")
              for c in row.strip().strip("|").split("|")]
             for row in rows if not re.match(r"^\|[-| :]+\|$", row.strip())]
    columns = max(len(r) for r in cells)
    cells = [r + [""] * (columns - len(r)) for r in cells]
    widths = [max(width(r[i]) for r in cells) for i in range(columns)]
    if sum(widths) + 2 * (columns - 1) + 2 <= WIDTH + 4:
        out = []
        for n, row in enumerate(cells):
            padded = [c + " " * (w - width(c)) for c, w in zip(row, widths)]
            out.append(("  " + "  ".join(padded)).rstrip())
            if n == 0:
                out.append("  " + "  ".join("-" * w for w in widths))
        return out
    # Entries; with more than two columns each cell says which one it is.
    out = []
    for row in cells[1:]:
        out += wrap(row[0], "  ", "    ")
        for header, cell in zip(cells[0][1:], row[1:]):
            label = f"{header}: " if columns > 2 else ""
            out += wrap(label + cell, "      ", "      ")
    return out


def guide_text(readme, title, quotes):
    with open(os.path.join(ROOT, readme), encoding="utf-8") as f:
        text = f.read()
    if text.count(GUIDE_START) != 1 or text.count(GUIDE_END) != 1:
        raise GuideError(f"{readme}: no user guide between its markers")
    section = text.split(GUIDE_START)[1].split(GUIDE_END)[0]
    section = re.sub(re.escape(REPOSITORY_START) + ".*?" + re.escape(REPOSITORY_END), "",
                     section, flags=re.S)
    if "<!--" in section:
        raise GuideError(f"{readme}: a stray marker in the user guide")

    out = [title, "=" * width(title), ""]
    lines = section.strip("\n").split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("```"):
            i += 1
            while not lines[i].startswith("```"):
                out.append(("    " + lines[i]).rstrip())
                i += 1
            i += 1
            continue
        if line.startswith("#"):
            level = len(line) - len(line.lstrip("#"))
            heading = inline(line.lstrip("#").strip(), readme, quotes).replace(NO_BREAK, " ")
            while out and out[-1] == "":
                out.pop()
            out += ["", SPACER, heading, ("-" if level <= 2 else "~") * width(heading), ""]
            i += 1
            while i < len(lines) and not lines[i].strip():
                i += 1
            continue
        if line.startswith("|"):
            rows = []
            while i < len(lines) and lines[i].startswith("|"):
                rows.append(lines[i])
                i += 1
            out += table(rows, readme, quotes)
            continue
        if not line.strip():
            out.append("")
            i += 1
            continue
        # A paragraph or a list item, with the lines that continue it.
        marker = re.match(r"^(\s*)(- |\d+\. )?", line)
        lead = marker.group(1) + (marker.group(2) or "")
        words = [line[len(lead):].strip()]
        i += 1
        while i < len(lines) and lines[i].strip() and not re.match(
                r"^(\s*(- |\d+\. )|#|\||```)", lines[i]):
            words.append(lines[i].strip())
            i += 1
        # Japanese lines join without a blank, other text with one.
        joined = words[0]
        for word in words[1:]:
            glue = "" if is_wide(joined[-1]) and is_wide(word[0]) else " "
            joined += glue + word
        out += [line.replace(NO_BREAK, " ") for line in
                wrap(inline(joined, readme, quotes), lead, " " * width(lead))]
    while out and out[-1] == "":
        out.pop()
    # One blank line between paragraphs, two before a heading.
    collapsed = []
    for line in out:
        if line == "" and collapsed and collapsed[-1] in ("", SPACER):
            continue
        collapsed.append(line)
    collapsed = ["" if line == SPACER else line for line in collapsed]
    for word in ("scripts/", "dist/", "README", ".md"):
        if any(word in line for line in collapsed):
            raise GuideError(f"{readme}: the player's guide mentions {word}, which is not "
                             "in the zip")
    return "\ufeff" + "\r\n".join(collapsed) + "\r\n"


def main():
    version, epoch, built, dist = sys.argv[1:5]
    stamp = time.gmtime(int(epoch))[:6]
    entries = []
    for program in sys.argv[5:]:
        name = program + ".exe"
        with open(os.path.join(built, name), "rb") as f:
            entries.append((name, f.read(), 0o755))
    for readme, name, title, quotes in GUIDES:
        text = guide_text(readme, title.format(version=version), quotes)
        entries.append((name, text.encode("utf-8"), 0o644))
    os.makedirs(dist, exist_ok=True)
    with zipfile.ZipFile(os.path.join(dist, "spintap-win32.zip"), "w") as archive:
        for name, data, mode in entries:
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3
            info.external_attr = (0o100000 | mode) << 16
            archive.writestr(info, data, compresslevel=9)


if __name__ == "__main__":
    try:
        main()
    except GuideError as error:
        print(f"package: {error}", file=sys.stderr)
        sys.exit(1)
