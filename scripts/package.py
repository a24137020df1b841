"""Packs a release directory (scripts/build runs it):

  /usr/bin/python3 scripts/package.py VERSION EPOCH BUILT DIST PROGRAM...
  /usr/bin/python3 scripts/package.py --guides VERSION DIR

BUILT holds PROGRAM.exe for each PROGRAM named; DIST gets spintap-win32.zip
with those programs, in that order, and the player's guide in English and
Japanese, made from the user-guide sections of README.md and
README.ja.md as plain text for Notepad (UTF-8 with a byte-order mark, CRLF
line ends). With --guides it writes the two guides alone into DIR, as the
zip would hold them.

Lines are filled to 78 columns; a table wider than that becomes one entry
per row, and code is laid out as written. Where a line may end is ICU's line
breaker's to say, in its phrase mode for Japanese, and in Japanese text only
where a phrase begins as MeCab's words tell it; ICU 72, Debian's, splits some words
of its own dictionary in that mode (くだ|さい). Both come from Debian's own
Python (python3-icu, python3-mecab, mecab-ipadic-utf8), hence /usr/bin/python3.
tests/release/check.py checks the guides' lines in the zip.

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

try:
    import icu
    import MeCab
except ImportError as error:
    icu = MeCab = None
    MISSING = error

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


_line_breaker = None
_tagger = None


def tools():
    """ICU's line breaker, in its phrase mode for Japanese, and MeCab's tagger,
    made once."""
    global _line_breaker, _tagger
    if icu is None:
        raise GuideError(f"the guides' line breaking needs ICU and MeCab ({MISSING}) in "
                         f"{sys.executable}: scripts/install-deps build installs them for "
                         "/usr/bin/python3")
    if _line_breaker is None:
        _line_breaker = icu.BreakIterator.createLineInstance(icu.Locale("ja@lw=phrase"))
        _tagger = MeCab.Tagger()
    return _line_breaker, _tagger


def line_breaks(text):
    """Where ICU's line breaker may end a line in text: indices i, a line
    ending before text[i]. ICU counts in UTF-16 units."""
    breaker, _ = tools()
    units = []
    for i, c in enumerate(text):
        units += [i] * (2 if ord(c) > 0xFFFF else 1)
    units.append(len(text))
    breaker.setText(text)
    return {units[b] for b in breaker if 0 < units[b] < len(text)}


# Opening and closing brackets, as MeCab tags them when they stand alone.
OPENING_BRACKETS = "（「『【("
CLOSING_BRACKETS = "）」』】)"


def is_symbol(c):
    return unicodedata.category(c)[0] in "PS"


def words(text):
    """MeCab's words of text as (surface, features). Punctuation that MeCab
    takes for an unknown word (such as ...」、「, or an ASCII bracket) is
    split into its characters, each a symbol, an opening or a closing
    bracket."""
    _, tagger = tools()
    out = []
    for row in tagger.parse(text).split("\n"):
        if row in ("EOS", "") or "\t" not in row:
            continue
        surface, feature = row.split("\t", 1)
        kind = feature.split(",")
        if all(map(is_symbol, surface)):
            for c in surface:
                out.append((c, ["記号", "括弧開" if c in OPENING_BRACKETS else
                                 "括弧閉" if c in CLOSING_BRACKETS else "一般"]))
        else:
            out.append((surface, kind))
    return out


def is_latin(surface):
    return bool(re.fullmatch(r"[A-Za-z0-9]+", surface))


def phrase_starts(text):
    """The indices at which a Japanese phrase begins: MeCab splits the text
    into words, and a word begins a phrase unless it leans on the word before
    it (a particle, an auxiliary, a suffix, a dependent word, punctuation
    other than an opening bracket; する after the noun it makes a verb of; a
    verb after another verb's stem, which makes one compound verb), or that
    word leans on it (a prefix, an opening bracket), or both are nouns, which
    makes them one compound, also when a ・ joins them, or when a 「…」 name
    comes before the noun (「テスト」タブ); nor does a number or Latin word
    begin one after a particle or a ～ that joins it to another (13 と 14,
    1～7)."""
    starts = set()
    at = 0
    seen = []
    for surface, kind in words(text):
        at = text.index(surface, at)
        leans_back = (kind[0] in ("助詞", "助動詞") or kind[1] in ("非自立", "接尾")
                      or (kind[0] == "記号" and kind[1] != "括弧開"))
        if seen:
            before, last = seen[-1][1], seen[-1][0]
            leans_forward = before[0] == "接頭詞" or before[1] == "括弧開"
            compound = before[0] == "名詞" and kind[0] == "名詞"
            joined = (last == "・" and len(seen) > 1 and seen[-2][1][0] == "名詞"
                      and kind[0] == "名詞")
            made_verb = (before[0] == "名詞" and kind[0] == "動詞"
                         and len(kind) > 6 and kind[6] in ("する", "できる"))
            compound_verb = (before[0] == "動詞" and len(before) > 5
                             and before[5].startswith("連用") and kind[0] == "動詞"
                             and kind[1] == "自立")
            pair = (is_latin(surface) and (before[0] == "助詞" or last == "～")
                    and len(seen) > 1 and is_latin(seen[-2][0]))
            named = (last == "」" and text[at - 1] == "」" and kind[0] == "名詞"
                     and is_wide(surface[0]))
            if not (leans_back or leans_forward or compound or joined or made_verb
                    or compound_verb or pair or named):
                starts.add(at)
        at += len(surface)
        seen.append((surface, kind))
    return starts


# What never begins a line: closing brackets and punctuation, small kana, the
# long vowel mark, a blank.
NO_LINE_START = ("、。，．）」』】・ー！？：；…ゝゞ々"
                 "ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
                 " )]},.;:!?\u2060")


def breaks(text):
    """Where a line may end in text, as the indices the next line begins at:
    after a Japanese comma or full stop, before anything that may begin a
    line, also where ICU's line breaker does not allow it (、/steps: it keeps
    a solidus with what comes before); elsewhere where ICU's line breaker
    allows it, and, where Japanese is next to the break on either side of a
    blank, only where a phrase begins. Between two
    other characters a line breaks only at a blank, never between a number and
    its unit, and in Japanese text only where a phrase begins there too, so
    that a name such as Windows 10 stays whole; nor before a short Latin word
    that ends a phrase of Japanese text (the O of （2P では O）)."""
    phrases = phrase_starts(text.replace(NO_BREAK, " "))
    letters = [c for c in text if not c.isspace()]
    japanese = 2 * sum(map(is_wide, letters)) > len(letters)
    out = []
    clause_ends = {i for i in range(1, len(text))
                   if text[i - 1] in "、。" and text[i] not in NO_LINE_START}
    for i in sorted(line_breaks(text) | clause_ends):
        if i in clause_ends:
            out.append(i)
            continue
        before = text[:i].rstrip(" ")[-1:]
        if (before and is_wide(before)) or is_wide(text[i]) or (japanese and text[i - 1] == " "):
            if i not in phrases:
                continue
            if japanese and re.match(r"[A-Za-z0-9]{1,3}([）」』】、。：]|$)", text[i:]):
                continue
        elif text[i - 1] != " " or (re.search(r"\d $", text[:i])
                                    and re.match(r"(ms|µs|s)\b", text[i:])):
            continue
        out.append(i)
    return out


def quotes_spans(text):
    """The 「…」 quotes of text, outermost only, as (start, end) with end just
    past the closing bracket."""
    spans = []
    depth = 0
    for i, c in enumerate(text):
        if c == "「":
            if depth == 0:
                start = i
            depth += 1
        elif c == "」" and depth > 0:
            depth -= 1
            if depth == 0:
                spans.append((start, i + 1))
    return spans


# The marks that end a clause of a quoted text, after which a quote longer
# than a line breaks first.
CLAUSE_ENDS = "。、：！？"


def wrap(text, first_indent, indent, limit=WIDTH, whole=False):
    """Fills a paragraph to limit display columns, breaking lines only where
    breaks() allows; never inside a 「…」 quote, a program's text quoted in
    the guide, that fits on a line with what leans on it (と, a comma), and
    in a longer one only after the end of a clause, unless that clause is
    longer than a line itself; whole: the paragraph is such a text itself
    (a message that heads a table's entry). A stretch between two such places that is
    longer than a line breaks wherever breaks() allows, so that no line is
    left with a list item's marker alone."""
    room = limit - width(indent)
    allowed = breaks(text)
    points = set(allowed)
    for a, b in quotes_spans(text) + ([(0, len(text))] if whole else []):
        inside = {p for p in points if a < p < b}
        # The quote with what leans on it, up to where a line may next end.
        run = min([p for p in points if p >= b] + [len(text)])
        if width(text[a:run].rstrip()) <= room:
            points -= inside
            continue
        ends = sorted(p for p in inside if text[p - 1] in CLAUSE_ENDS)
        keep = set(ends)
        bounds = [a] + ends + [b]
        for start, end in zip(bounds, bounds[1:]):
            if width(text[start:end]) > room:
                keep |= {p for p in inside if start < p < end}
        points -= inside - keep
    points = [0] + sorted(points) + [len(text)]
    pieces = []
    for a, b in zip(points, points[1:]):
        if width(text[a:b].strip()) <= room:
            pieces.append(text[a:b])
            continue
        within = [a] + [p for p in allowed if a < p < b] + [b]
        pieces += [text[c:d] for c, d in zip(within, within[1:])]
    lines = []
    line = first_indent
    for piece in pieces:
        candidate = line + piece
        alone = not lines and line.strip() == first_indent.strip()
        if width(candidate.rstrip()) > limit and not alone:
            lines.append(line.rstrip())
            line = indent + piece.lstrip()
        else:
            line = candidate
    if line.strip():
        lines.append(line.rstrip())
    return lines


# A blank inside code that the filling must not break at.
NO_BREAK = "\u2060"
# The second blank line before a heading.
SPACER = "\0"


def is_mark(code):
    """Whether code is a mark that plain text would lose among the words
    around it: a single letter (h, the hat's field), or signs alone (-, +,
    /, .\\)."""
    return bool(re.fullmatch(r"[A-Za-z]|[^\sA-Za-z0-9]+", code))


def inline(text, source, quotes):
    """Markdown inline markup as plain text: code with blanks in it, and code
    that is a mark (is_mark), between quotes (unless it has quotes of its
    own), and code kept on one line."""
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
        content = match.group(1).strip()
        if '"' not in content and (" " in content or is_mark(content)):
            content = quotes[0] + content + quotes[1]
        return content.replace(" ", NO_BREAK)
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
    if sum(widths) + 2 * (columns - 1) + 2 <= WIDTH:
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
        out += wrap(row[0], "  ", "    ", whole=True)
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


def guides(version):
    """The two guides: (file in the zip, its bytes)."""
    return [(name, guide_text(readme, title.format(version=version), quotes).encode("utf-8"))
            for readme, name, title, quotes in GUIDES]


def main():
    if sys.argv[1:2] == ["--guides"]:
        version, directory = sys.argv[2:4]
        os.makedirs(directory, exist_ok=True)
        for name, data in guides(version):
            with open(os.path.join(directory, name), "wb") as f:
                f.write(data)
        return
    version, epoch, built, dist = sys.argv[1:5]
    stamp = time.gmtime(int(epoch))[:6]
    entries = []
    for program in sys.argv[5:]:
        name = program + ".exe"
        with open(os.path.join(built, name), "rb") as f:
            entries.append((name, f.read(), 0o755))
    for name, data in guides(version):
        entries.append((name, data, 0o644))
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
