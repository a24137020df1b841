"""Checks what a player downloads: dist/ as scripts/build packs it, against a
second build from a clean directory of the same commit.

  python3 tests/release/check.py DIST AGAIN

Both builds give the same bytes; SHA256SUMS lists the programs and the zip
in `<hash> *<file>` form; the zip holds the four programs and the two
guides, in that order, the programs as they are in DIST; each guide is plain
text for Notepad (UTF-8 with a byte-order mark, CRLF line ends only), with
its lines broken as a reader expects (see guide_line_problems).

Each problem goes to stderr on a line of its own; the last line, on stdout,
is the verdict: "release check: passed" or "release check: failed: ...".

When the bytes differ, it tells how the builds differ, from the build folders
scripts/build packed them from (build/win32 for dist/, DIR/win32 for
DIR/dist): the tools and cache entries each configure recorded
(spintap-configured.txt, written by scripts/lib/configure.sh) and the words of
each target's compile and link lines.
"""

import difflib
import hashlib
import os
import re
import sys
import unicodedata
import zipfile

PROGRAMS = ["spintap.exe", "spintap-combo.exe", "spintap-analog.exe", "spintap-any.exe"]
FILES = PROGRAMS + ["spintap-win32.zip", "SHA256SUMS"]
ENTRIES = PROGRAMS + ["spintap-guide-en.txt", "spintap-guide-ja.txt"]
# Each build folder's record of its configure (scripts/lib/configure.sh).
RECORD = "spintap-configured.txt"
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def read(path):
    with open(path, "rb") as f:
        return f.read()


# The guides' lines as a reader sees them in Notepad.
WIDTH = 78
# Closing brackets and punctuation, small kana and the long vowel mark lean on
# what comes before them; opening brackets on what follows.
NO_LINE_START = set("、。，．）」』】・ー！？：；…ゝゞ々"
                    "ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ")
NO_LINE_END = set("（「『【(")
OPENING = set("（「『【")
# Words that never begin a Japanese phrase: a particle, the endings of a
# polite verb, the end of ください.
NO_PHRASE_START = re.compile(r"(を|です|ます|ません|ました|さい)")
# The forms of する, or the ending of a verb such as 回す, that begin a line
# after the noun or stem they belong to (確認|して, 1周|する).
VERB_ENDING = re.compile(r"(す[るれ]|し[てたまなよ]|さ[れせ]|せ[ずよ])")
# A verb's stem in the form that joins another verb (押し, 読み, 入れ), and a
# verb after it (間違える, 取る): one compound verb. Adjectives (長く, 長い)
# and に, じ (同時に, 同じ) do not join.
JOINING_STEM = re.compile(r"[\u4e00-\u9fff々][きしちびみりぎえけせねめれげべ]$")
JOINED_VERB = re.compile(r"[\u4e00-\u9fff々]+[うすつぬぶむるぐえけせねべめれげっんきしちみりびぎ]")
# A short Latin token (an axis letter, a number, 1P) and what shows it ends
# a phrase: a closing bracket, a comma or full stop, or the paragraph's end.
SHORT_LATIN_ENDING = re.compile(r"[A-Za-z0-9]{1,3}([）」』】、。：]|$)")
# Two Latin tokens joined by a particle (13 と 14, Q か W), the first ending
# a line.
LATIN_BEFORE_PARTICLE = re.compile(r"(^|[^A-Za-z0-9])[A-Za-z0-9]+ ?(と|や|か|から|～) ?$")
# The marks after which a clause of a quoted text ends.
CLAUSE_ENDS = set("。、：！？")
# A command a player may copy: a program's file with its arguments after it,
# as typed in its folder (.\), with its full path (in PowerShell after &), or
# in a batch file beside it (%~dp0).
COMMAND_LINE = re.compile(r'^(& )?(\.\\|"?[A-Za-z]:\\|"?%~dp0)\S*\.exe')
ARGUMENT = re.compile(r'(\d|"|>|/)')
# A sign that stands alone among words, not between numbers (delay + 1): a
# mark of the layout code (-, +) that lost the quotes around it.
BARE_MARK = re.compile(r'(^|\s)[-+](?=[,.;:)、。）]|$|\s+[^\d\s])')


def is_wide(c):
    return unicodedata.east_asian_width(c) in "WF"


def width(text):
    return sum(2 if is_wide(c) else 1 for c in text)


def is_katakana(c):
    return "\u30a1" <= c <= "\u30fa" or c == "ー"


def is_kanji(c):
    return "\u4e00" <= c <= "\u9fff" or c == "々"


def guide_line_problems(name, text):
    """Where a guide's line breaks go against the rules of the guide builder:
    no line is wider than the guide; no line starts with closing punctuation,
    a small kana or the long vowel mark, or ends with an opening bracket; no
    list item's marker stands alone on its line; a 「…」 quote that fits on a
    line with the character after it is on one line, and a longer one breaks
    only after a clause's end where its clause fits on a line, and so does a
    message that heads a table's entry; no katakana
    word is split, nor two joined by ・; no mark of the layout code (-, +)
    stands bare among words. A command a player may copy stands alone on its line: none in
    running text, nothing after it, none split. In the Japanese guide also: no
    line starts with a word that never begins a phrase, nor with the ending
    of the verb before it; no compound verb is split, nor a 「…」 name from
    the word it names (「テスト」タブ); no short Latin token
    (an axis letter, a number, 1P) is split from the Japanese that follows it,
    or from the Japanese before it where it ends a phrase; no two Latin words
    that belong together are split, nor two that a particle joins."""
    japanese = name.endswith("-ja.txt")
    lines = text.lstrip("\ufeff").split("\r\n")
    problems = []

    def problem(n, what):
        problems.append(f"{name} line {n + 1}: {what}: {lines[n].strip()!r}")

    def indent(line):
        return len(line) - len(line.lstrip(" "))

    # Code, and tables in columns, are laid out as they are, not filled.
    laid_out = set()
    for n, line in enumerate(lines):
        body = line.strip()
        if "  " in body or (indent(line) >= 4 and (n == 0 or not lines[n - 1].strip()
                                                  or n - 1 in laid_out)):
            laid_out.add(n)

    def continues(n):
        """Whether line n + 1 goes on with the text of line n."""
        if n + 1 >= len(lines) or n in laid_out or n + 1 in laid_out:
            return False
        line, after = lines[n], lines[n + 1]
        if not after.strip() or set(after.strip()) <= set("=-~"):
            return False
        marker = re.match(r"(- |\d+\. )?", line.lstrip(" ")).group(0)
        if re.match(r"(- |\d+\. )", after.lstrip(" ")):
            return False
        return indent(after) in (indent(line), indent(line) + len(marker)) or (
            indent(line) == 2 and indent(after) == 4)

    for n, line in enumerate(lines):
        body = line.lstrip(" ")
        if width(line) > WIDTH:
            problem(n, f"a line is wider than the guide's {WIDTH} columns ({width(line)})")
        if not body or set(body) <= set("=-~"):
            continue
        if n in laid_out:
            if COMMAND_LINE.match(body) and (re.search(r"\S {2,}\S", body) or body[-1] in ".。"):
                problem(n, "a command has something after it on its line")
            continue
        if body[0] in NO_LINE_START or re.match(r"[,;:)!?]|\.(\.|\s|$)", body):
            problem(n, "a line starts with punctuation that leans on the line before")
        if body[-1] in NO_LINE_END:
            problem(n, "a line ends with an opening bracket")
        if re.fullmatch(r"\d+\.", body.strip()):
            problem(n, "a list item's number stands alone on its line")
        if re.search(r"\.exe\"?\s+" + ARGUMENT.pattern, body):
            problem(n, "a command stands in running text, not on a line of its own")
        if BARE_MARK.search(re.sub(r"^(- |\d+\. )", "", body)):
            problem(n, "a mark stands bare in running text, without its quotes")
        if not continues(n):
            continue
        after = lines[n + 1].lstrip(" ")
        end = body[-2] if body[-1] == "・" and len(body) > 1 else body[-1]
        if is_katakana(end) and (is_katakana(after[0]) or after[0] == "・"):
            problem(n, "a katakana word is split")
        if (re.search(r'(\.exe"?|\s"")$', body) or body == '""') and ARGUMENT.match(after):
            problem(n, "a command's arguments are split across lines")
        if japanese:
            if NO_PHRASE_START.match(after):
                problem(n + 1, "a line starts with a word that leans on the one before")
            if (is_kanji(body[-1]) or is_katakana(body[-1])) and VERB_ENDING.match(after):
                problem(n + 1, "a verb is split from its ending")
            if body[-1] == "」" and (is_kanji(after[0]) or is_katakana(after[0])):
                problem(n, "a name in brackets is split from the word it names")
            if JOINING_STEM.search(body) and JOINED_VERB.match(after):
                problem(n, "a compound verb is split")
            if re.search(r"(^|[^\x00-\x7f\s]|\s)[A-Za-z0-9]{1,3}$", body) \
                    and is_wide(after[0]) and after[0] not in OPENING:
                problem(n, "a short Latin token is split from the Japanese after it")
            if is_wide(body[-1]) and SHORT_LATIN_ENDING.match(after):
                problem(n + 1, "a short Latin token is split from the Japanese before it")
            if re.search(r"[A-Za-z0-9]$", body) and re.match(r"[A-Za-z0-9]", after):
                problem(n, "two Latin words are split in Japanese text")
            if LATIN_BEFORE_PARTICLE.search(body) and re.match(r"[A-Za-z0-9]", after):
                problem(n, "two Latin words joined by a particle are split")

    def quote_problems(paragraph):
        depth = 0
        for i, (c, _) in enumerate(paragraph):
            if c == "「":
                depth += 1
                if depth == 1:
                    start = i
            elif c == "」" and depth > 0:
                depth -= 1
                if depth == 0:
                    split_quote_problems(paragraph, start, i + 1)

    def split_quote_problems(paragraph, start, end, what="a quote"):
        quote = paragraph[start:end]
        first, last = quote[0][1], quote[-1][1]
        if first == last:
            return
        text_of = "".join(c for c, _ in quote)
        # A quote fits with the character after it, which leans on it
        # (と, a comma), unless a blank comes first.
        leaning = paragraph[end][0] if end < len(paragraph) else " "
        if width(text_of + leaning.strip()) <= WIDTH - indent(lines[last]):
            problem(first, f"{what} that fits on a line is split: {text_of}")
            return
        chars = [c for c, _ in quote]
        for i in range(1, len(quote)):
            if quote[i][1] == quote[i - 1][1] or chars[i - 1] in CLAUSE_ENDS:
                continue
            begin = max([j for j in range(1, i) if chars[j - 1] in CLAUSE_ENDS] + [0])
            stop = min([k + 1 for k in range(i, len(chars)) if chars[k] in CLAUSE_ENDS]
                       + [len(chars)])
            clause = "".join(chars[begin:stop]).strip()
            if width(clause) <= WIDTH - indent(lines[quote[i][1]]):
                problem(quote[i - 1][1], f"{what} is split inside a clause that fits on a "
                                         f"line: {clause}")

    # Each run of lines that go on with one text, every character with the
    # line it is on.
    def message_problems(paragraph):
        """A table's entry headed by a message (a Japanese text on an entry's
        first lines, the ones after it indented by two more) breaks as a
        quote does."""
        first, last = paragraph[0][1], paragraph[-1][1]
        if (last > first and indent(lines[first]) == 2 and indent(lines[first + 1]) == 4
                and any(is_wide(c) for c, _ in paragraph)):
            split_quote_problems(paragraph, 0, len(paragraph), "a message heading an entry")

    paragraph = []
    for n, line in enumerate(lines):
        if paragraph and not continues(n - 1):
            quote_problems(paragraph)
            message_problems(paragraph)
            paragraph = []
        part = line.strip()
        if not part:
            continue
        if paragraph and not (is_wide(paragraph[-1][0]) or is_wide(part[0])):
            paragraph.append((" ", n))
        paragraph += [(c, n) for c in part]
    if paragraph:
        quote_problems(paragraph)
        message_problems(paragraph)
    return problems


def check(dist, again):
    problems = []
    for where in (dist, again):
        if not os.path.isdir(where):
            return [f"{where} is not a directory"]
        if sorted(os.listdir(where)) != sorted(FILES):
            problems.append(f"{where} holds {sorted(os.listdir(where))}, not {sorted(FILES)}")
    if problems:
        return problems
    differ = [name for name in FILES
              if read(os.path.join(dist, name)) != read(os.path.join(again, name))]
    if differ:
        problems += file_differences(differ, dist, again)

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
                problems += guide_line_problems(name, data.decode("utf-8"))
            except UnicodeDecodeError as error:
                problems.append(f"{name} is not UTF-8: {error}")
            if data.count(b"\n") != data.count(b"\r\n") or data.count(b"\r") != data.count(b"\n"):
                problems.append(f"{name} has line ends other than CRLF")
            if not data.endswith(b"\r\n"):
                problems.append(f"{name} does not end with a line end")
    return problems


def build_folder(dist):
    """The folder scripts/build packed DIST from: build/win32 for the tree's
    own dist/, DIR/win32 for DIR/dist (scripts/build --again DIR)."""
    parent = os.path.dirname(os.path.normpath(dist))
    if os.path.abspath(parent or ".") == ROOT:
        return os.path.join(parent, "build", "win32")
    return os.path.join(parent, "win32")


def file_differences(differ, dist, again):
    """The problem that the files named differ, with how the builds differ
    after it, the names of what differs in its first line."""
    problem = f"{', '.join(differ)} {'differs' if len(differ) == 1 else 'differ'} between " \
              f"{dist} and {again}"
    builds = [build_folder(dist), build_folder(again)]
    missing = [build for build in builds if not os.path.isdir(build)]
    if missing:
        return [f"{problem} (no build folder {' or '.join(missing)} to tell how the builds differ)"]
    differences = build_differences(*builds)
    if not differences:
        return [f"{problem}: the two builds' recorded tools, flags and compile lines are the same"]
    names = ", ".join(dict.fromkeys(name for name, _ in differences))
    return [f"{problem}: the builds differ in {names}"] + \
        [f"the builds differ: {detail}" for _, detail in differences]


def configure_record(build):
    """The "name: value" lines of the folder's record of its configure, or
    None when it has none."""
    path = os.path.join(build, RECORD)
    if not os.path.isfile(path):
        return None
    entries = {}
    for line in read(path).decode("utf-8", "replace").splitlines():
        name, _, value = line.partition(": ")
        entries[name] = value
    return entries


def build_lines(build):
    """What CMake generated for each target to compile and link it with, as
    {(what, target): [line, ...]}: each variable of flags.make, the commands
    of link.txt, the response files; the build folder's own path reads
    <build>, so that two folders compare."""
    root = os.path.abspath(build)
    lines = {}
    for folder, _, files in sorted(os.walk(build)):
        if not folder.endswith(".dir") or os.path.basename(os.path.dirname(folder)) != "CMakeFiles":
            continue
        target = os.path.basename(folder)[:-len(".dir")]
        for name in sorted(files):
            if name not in ("flags.make", "link.txt") and not name.endswith(".rsp"):
                continue
            text = read(os.path.join(folder, name)).decode("utf-8", "replace").replace(root, "<build>")
            for line in text.splitlines():
                if not line or line.startswith("#"):
                    continue
                key, equals, value = line.partition(" = ")
                if name == "flags.make" and equals:
                    lines.setdefault((key, target), []).append(value)
                else:
                    what = "the link commands" if name == "link.txt" else name
                    lines.setdefault((what, target), []).append(line)
    return lines


def changed_words(a, b):
    """The words that differ between two command lines, as (in a, in b)
    pairs of texts, either of them empty."""
    a, b = " ".join(a).split(), " ".join(b).split()
    return tuple((" ".join(a[i1:i2]), " ".join(b[j1:j2]))
                 for tag, i1, i2, j1, j2 in difflib.SequenceMatcher(None, a, b).get_opcodes()
                 if tag != "equal")


def build_differences(build, again_build):
    """How the two build folders differ, as (name, detail) pairs: first the
    recorded configures, then the generated compile and link lines, each
    difference once with the targets it is in."""
    differences = []
    records = [configure_record(where) for where in (build, again_build)]
    for where, record in zip((build, again_build), records):
        if record is None:
            differences.append(("the configure record",
                                f"{where} has no {RECORD}: its configure did not finish, or did not "
                                "go through scripts/build"))
    if None not in records:
        first, second = records
        for name in list(first) + [name for name in second if name not in first]:
            if first.get(name) != second.get(name):
                differences.append((name, f"{name}: {first.get(name)!r} in {build}, "
                                          f"{second.get(name)!r} in {again_build}"))
    targets = {}
    first, second = build_lines(build), build_lines(again_build)
    for key in list(first) + [key for key in second if key not in first]:
        a, b = first.get(key), second.get(key)
        if a != b:
            change = changed_words(a or [], b or []) if a and b else ((a, b),)
            targets.setdefault((key[0], change), []).append(key[1])
    for (what, change), where in targets.items():
        shown = ", ".join(where[:3]) + (f" and {len(where) - 3} more" if len(where) > 3 else "")
        words = "; ".join(f"{a!r} in {build}, {b!r} in {again_build}" for a, b in change)
        differences.append((what, f"{what} of {shown}: {words}"))
    return differences


def main(arguments):
    if len(arguments) != 2:
        print("usage: python3 tests/release/check.py DIST AGAIN", file=sys.stderr)
        print("release check: failed: no DIST and AGAIN to compare")
        return 2
    dist, again = arguments
    problems = check(dist, again)
    for problem in problems:
        print(f"release: {problem}", file=sys.stderr)
    if problems:
        first = problems[0].split("\n")[0]
        more = f" (and {len(problems) - 1} more)" if len(problems) > 1 else ""
        print(f"release check: failed: {first}{more}")
        return 1
    print(f"release check: passed: {', '.join(PROGRAMS)}, the zip and SHA256SUMS the same after "
          "a second clean build; SHA256SUMS, zip and guides as a player gets them")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
