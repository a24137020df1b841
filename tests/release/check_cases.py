"""What check.py says when dist/ and the second build differ: a table of two
small releases and the build folders they came from, the second build
changed as each case says, run through check.py as scripts/test runs it.
And what it says of a guide's lines: a table of small guides, each with a
line broken where a reader would stumble, or with none. And what the guide
builder (scripts/package.py) makes of a README's text: a table of texts and
the guide's lines they must become.

cases(WORK), guide_cases() and builder_cases() give (name, test) pairs for
run_tests.py; a test returns the problems it found and what it saw.
"""

import hashlib
import json
import os
import shutil
import subprocess
import sys
import zipfile

import check

HERE = os.path.dirname(os.path.abspath(__file__))

# What scripts/build's configure records and CMake generates for a release
# build, in short.
CXX_12 = "/usr/bin/i686-w64-mingw32-g++, i686-w64-mingw32-g++ (GCC) 12-win32, on PATH " \
         "/usr/bin/i686-w64-mingw32-g++-win32"
RECORD = {
    "source": ".",
    "arguments": "-DCMAKE_TOOLCHAIN_FILE=/src/cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release",
    "cmake": "cmake version 3.25.1",
    "compiler CXX": CXX_12,
    "CMAKE_BUILD_TYPE": "Release",
    "CMAKE_CXX_FLAGS_RELEASE": "-O3 -DNDEBUG",
}
FLAGS = "-O3 -DNDEBUG -std=c++17"
LINK = "/usr/bin/i686-w64-mingw32-g++ -O3 -DNDEBUG -static -o spintap.exe"
# The first build as a configure without the cross toolchain leaves it.
UNOPTIMISED = {"record": {"CMAKE_CXX_FLAGS_RELEASE": ""}, "flags": "-std=c++17",
               "link": "/usr/bin/i686-w64-mingw32-g++ -static -o spintap.exe"}


def make_release(where, build, exe):
    """where/dist as scripts/build packs it, spintap.exe holding exe, and
    where/win32 as build says: {"record": entries changed, None for no record;
    "flags": CXX_FLAGS; "link": the link command}; no where/win32 for None."""
    dist = os.path.join(where, "dist")
    os.makedirs(dist)
    programs = {name: (exe if name == "spintap.exe" else f"MZ {name}".encode())
                for name in check.PROGRAMS}
    for name, data in programs.items():
        with open(os.path.join(dist, name), "wb") as f:
            f.write(data)
    with zipfile.ZipFile(os.path.join(dist, "spintap-win32.zip"), "w") as archive:
        for name in check.ENTRIES:
            archive.writestr(name, programs.get(name, "\ufeffguide\r\n".encode()))
    with open(os.path.join(dist, "SHA256SUMS"), "w") as sums:
        for name in check.PROGRAMS + ["spintap-win32.zip"]:
            with open(os.path.join(dist, name), "rb") as f:
                sums.write(f"{hashlib.sha256(f.read()).hexdigest()} *{name}\n")
    if build is None:
        return
    target = os.path.join(where, "win32", "CMakeFiles", "spintap.dir")
    os.makedirs(target)
    if build.get("record", {}) is not None:
        record = dict(RECORD, **build.get("record", {}))
        with open(os.path.join(where, "win32", check.RECORD), "w") as f:
            f.write("".join(f"{name}: {value}\n" for name, value in record.items()))
    with open(os.path.join(target, "flags.make"), "w") as f:
        f.write(f"# compile CXX\nCXX_DEFINES = \n\nCXX_FLAGS = {build.get('flags', FLAGS)}\n")
    with open(os.path.join(target, "link.txt"), "w") as f:
        f.write(build.get("link", LINK) + "\n")


# name, the first build (dist/'s), the second build, and the verdict and a
# line on stderr that must come (A and B stand for the two releases' folders).
FAILED = "release check: failed: spintap.exe, spintap-win32.zip, SHA256SUMS differ between A/dist and B/dist"
CXX_10 = CXX_12.replace("12-win32", "10-win32")
CASES = [
    ("check.py: dist/ built without optimisation: the flags named", UNOPTIMISED, {},
     f"{FAILED}: the builds differ in CMAKE_CXX_FLAGS_RELEASE, CXX_FLAGS, the link commands "
     "(and 3 more)",
     "release: the builds differ: CXX_FLAGS of spintap: '' in A/win32, '-O3 -DNDEBUG' in B/win32"),
    ("check.py: another compiler version named", {}, {"record": {"compiler CXX": CXX_10}},
     f"{FAILED}: the builds differ in compiler CXX (and 1 more)",
     f"release: the builds differ: compiler CXX: '{CXX_12}' in A/win32, '{CXX_10}' in B/win32"),
    ("check.py: a build folder without a configure record named", {"record": None}, {},
     f"{FAILED}: the builds differ in the configure record (and 1 more)",
     "release: the builds differ: A/win32 has no spintap-configured.txt: its configure did not "
     "finish, or did not go through scripts/build"),
    ("check.py: builds alike, files not: said so", {}, {},
     f"{FAILED}: the two builds' recorded tools, flags and compile lines are the same", None),
    ("check.py: no build folder beside the second release: said so", UNOPTIMISED, None,
     f"{FAILED} (no build folder B/win32 to tell how the builds differ)", None),
]


def run_case(work, first, second, verdict, line):
    shutil.rmtree(work, ignore_errors=True)
    a, b = os.path.join(work, "a"), os.path.join(work, "b")
    make_release(a, first, b"MZ spintap one")
    make_release(b, second, b"MZ spintap two")
    done = subprocess.run([sys.executable, os.path.join(HERE, "check.py"), os.path.join(a, "dist"),
                           os.path.join(b, "dist")],
                          capture_output=True, text=True)
    said = done.stdout.replace(a, "A").replace(b, "B").strip()
    stderr = done.stderr.replace(a, "A").replace(b, "B").splitlines()
    problems = []
    if done.returncode != 1:
        problems.append(f"status {done.returncode}, not 1")
    if said != verdict:
        problems.append(f"verdict {said!r}, not {verdict!r}")
    if line is not None and line not in stderr:
        problems.append(f"no line {line!r} on stderr: {stderr!r}")
    return problems, [said]


def cases(work):
    return [(name, lambda first=first, second=second, verdict=verdict, line=line:
             run_case(work, first, second, verdict, line))
            for name, first, second, verdict, line in CASES]


# name, the guide's file name, its lines (after the title), and the problems
# check.py must report, no more.
JA, EN = "spintap-guide-ja.txt", "spintap-guide-en.txt"
GUIDE_CASES = [
    ("check.py: a guide without a bad break: no problem", JA,
     ["Windows Terminal を使います。ボタンを押して", "ください。", "",
      "    ...\\spintap.exe 5 3"], []),
    ("check.py: a guide line that starts with closing punctuation: named", JA,
     ["これは文です", "。次の文です。"],
     ["line 5: a line starts with punctuation that leans on the line before: '。次の文です。'"]),
    ("check.py: a guide line that ends with an opening bracket: named", EN,
     ["- a list item that goes on", "  onto its next line (", "  and on"],
     ["line 5: a line ends with an opening bracket: 'onto its next line ('"]),
    ("check.py: a katakana word split across guide lines: named", JA,
     ["これはコント", "ローラーです。"],
     ["line 4: a katakana word is split: 'これはコント'"]),
    ("check.py: a quote that fits on a line split across two: named", EN,
     ["the Japanese prompt 「キーをすべて", "放してください」 comes."],
     ["line 4: a quote that fits on a line is split: 「キーをすべて放してください」: "
      "'the Japanese prompt 「キーをすべて'"]),
    ("check.py: a Japanese guide line that starts with a particle: named", JA,
     ["ボタン", "を押します。"],
     ["line 5: a line starts with a word that leans on the one before: 'を押します。'"]),
    ("check.py: a short Latin token split from its Japanese: named", JA,
     ["1P", "のキーを押します。"],
     ["line 4: a short Latin token is split from the Japanese after it: '1P'"]),
    ("check.py: two Latin words split in Japanese text: named", JA,
     ["Windows", "Terminal を使います。"],
     ["line 4: two Latin words are split in Japanese text: 'Windows'"]),
    ("check.py: breaks between words that may part: no problem", JA,
     ["ボタンを押して", "放します。それより少し", "長く、同時に", "押すこともあります。",
      "「表示される入力を1つずつ押して放してください。",
      "コントローラーにない入力は、鍵盤1を押すと省略できます。」と出ます。"], []),
    ("check.py: a guide line wider than the guide: named", EN,
     ["a" * 40 + " " + "b" * 38],
     [f"line 4: a line is wider than the guide's 78 columns (79): '{'a' * 40} {'b' * 38}'"]),
    ("check.py: a list item's number alone on its line: named", EN,
     ["3.", "   Turn the turntable and stop."],
     ["line 4: a list item's number stands alone on its line: '3.'"]),
    ("check.py: two katakana words joined by a middle dot split: named", JA,
     ["1P のコンビネーション・", "ターンテーブルです。"],
     ["line 4: a katakana word is split: '1P のコンビネーション・'"]),
    ("check.py: a noun split from the する that makes it a verb: named", JA,
     ["X 軸の値は1周", "するともとに戻ります。"],
     ["line 5: a verb is split from its ending: 'するともとに戻ります。'"]),
    ("check.py: a compound verb split: named", JA,
     ["ボタンを押し", "間違えたときは、やり直します。"],
     ["line 4: a compound verb is split: 'ボタンを押し'"]),
    ("check.py: a name in brackets split from the word it names: named", JA,
     ["プロパティの「テスト」", "タブを開きます。"],
     ["line 4: a name in brackets is split from the word it names: 'プロパティの「テスト」'"]),
    ("check.py: a short Latin token split from the Japanese before it: named", JA,
     ["0 の端で Q（2P では", "O）を送ります。"],
     ["line 5: a short Latin token is split from the Japanese before it: 'O）を送ります。'"]),
    ("check.py: two numbers joined by a particle split: named", JA,
     ["ターンテーブルがボタン 13 と", "14 にあるものです。"],
     ["line 4: two Latin words joined by a particle are split: 'ターンテーブルがボタン 13 と'"]),
    ("check.py: a quote split inside a clause that fits on a line: named", JA,
     ["「表示される入力を1つずつ押して",
      "放してください。コントローラーにない入力は、鍵盤1を押すと省略できます。」"],
     ["line 4: a quote is split inside a clause that fits on a line: "
      "「表示される入力を1つずつ押して放してください。: '「表示される入力を1つずつ押して'"]),
    ("check.py: a command in running text: named", EN,
     ["Target then reads \"C:\\Games\\spintap.exe\" 5 3."],
     ["line 4: a command stands in running text, not on a line of its own: "
      "'Target then reads \"C:\\\\Games\\\\spintap.exe\" 5 3.'"]),
    ("check.py: a command line with a full stop or a comment after it: named", JA,
     ["例:", "", "    \"C:\\Games\\spintap.exe\" 5 3。", "",
      "    .\\spintap.exe 5 3              遅延 5 と 3"],
     ["line 6: a command has something after it on its line: "
      "'\"C:\\\\Games\\\\spintap.exe\" 5 3。'",
      "line 8: a command has something after it on its line: "
      "'.\\\\spintap.exe 5 3              遅延 5 と 3'"]),
    ("check.py: a mark of the layout code without its quotes: named, a sum not", EN,
     ["A press takes delay + 1 samples in a row, and 2 + 3 is 5;",
      "a - in front of the turntable field turns it round, and + is the other end."],
     ["line 5: a mark stands bare in running text, without its quotes: "
      "'a - in front of the turntable field turns it round, and + is the other end.'"]),
    ("check.py: a mark without its quotes in Japanese text: named", JA,
     ["軸は、0 の端なら -、反対の端なら「+」を付けます。"],
     ["line 4: a mark stands bare in running text, without its quotes: "
      "'軸は、0 の端なら -、反対の端なら「+」を付けます。'"]),
    ("check.py: a command with an option in running text: named", EN,
     ["For a longer hold start .\\spintap-analog.exe /hold:150 in its folder."],
     ["line 4: a command stands in running text, not on a line of its own: "
      "'For a longer hold start .\\\\spintap-analog.exe /hold:150 in its folder.'"]),
    ("check.py: a batch file's and PowerShell's command with something after it: named", EN,
     ["A batch file:", "", "    \"%~dp0spintap-any.exe\" 0 3.", "", "In PowerShell:", "",
      "    & \"C:\\Games\\spintap-any.exe\" 0 3   (full path)", "",
      "    & \"C:\\Games\\spintap-any.exe\" 0 3 /hold:150"],
     ["line 6: a command has something after it on its line: "
      "'\"%~dp0spintap-any.exe\" 0 3.'",
      "line 10: a command has something after it on its line: "
      "'& \"C:\\\\Games\\\\spintap-any.exe\" 0 3   (full path)'"]),
    ("check.py: a message heading a table's entry split inside a clause: named", EN,
     ["  /steps の値が正しくありません。1から8までの数で指定してください。既定の2で",
      "    実行します。",
      "      The value of /steps is not valid.",
      "  2Pのコントローラーのレイアウトも読み取るときは、",
      "    2Pのコントローラーのボタンをどれか押してください。",
      "      To learn 2P's layout too, press a button on the 2P controller."],
     ["line 4: a message heading an entry is split inside a clause that fits on a line: "
      "既定の2で実行します。: '/steps の値が正しくありません。1から8までの数で指定してください。"
      "既定の2で'"]),
    ("check.py: a command's arguments split across lines: named", EN,
     ["Next time, start .\\spintap-any.exe", "\"1,2,3,4,5,6,7,10,9,x~\" to skip it; write", "0 3, since \"\"",
      "3 reaches it as 3."],
     ["line 4: a command's arguments are split across lines: 'Next time, start .\\\\spintap-any.exe'",
      "line 6: a command's arguments are split across lines: '0 3, since \"\"'"]),
]


def run_guide_case(name, lines, expected):
    text = "\ufeff" + "\r\n".join(["Title", "=====", ""] + lines) + "\r\n"
    said = check.guide_line_problems(name, text)
    expected = [f"{name} {problem}" for problem in expected]
    if said != expected:
        return [f"check.py said {said!r}, not {expected!r}"], []
    return [], said


def guide_cases():
    return [(case, lambda name=name, lines=lines, expected=expected:
             run_guide_case(name, lines, expected))
            for case, name, lines, expected in GUIDE_CASES]


# name, the guide (its language), a paragraph of a README (or a table's
# rows), and the guide's lines it must become.
BUILDER_CASES = [
    ("package.py: a mark in code keeps its quotes, a word or a field needs none", EN,
     "A `-` in front, `+` for the other end, `h` for the hat, `.\\` first; `x~`, `0`, "
     "`hu`, `\"\"` and `z s x` as they are.",
     ['A "-" in front, "+" for the other end, "h" for the hat, ".\\" first; x~, 0, hu,',
      '"" and "z s x" as they are.']),
    ("package.py: a mark in code keeps its Japanese quotes", JA,
     "軸は軸の文字で書き、0 の端なら `-`、反対の端なら `+` を付けます。",
     ["軸は軸の文字で書き、0 の端なら「-」、反対の端なら「+」を付けます。"]),
    ("package.py: a table's entry headed by a long message breaks after a clause's end", EN,
     "| Message | Meaning |\n|---|---|\n"
     "| /steps の値が正しくありません。1から8までの数で指定してください。既定の2で実行します。 "
     "| The value of /steps is not valid. |\n"
     "| そのウインドウのプログラムが管理者として実行されているときは、このプログラムも管理者として"
     "実行するか、そのウインドウから切り替えてください。 | Run this program as administrator too. |",
     ["  /steps の値が正しくありません。1から8までの数で指定してください。",
      "    既定の2で実行します。",
      "      The value of /steps is not valid.",
      "  そのウインドウのプログラムが管理者として実行されているときは、",
      "    このプログラムも管理者として実行するか、",
      "    そのウインドウから切り替えてください。",
      "      Run this program as administrator too."]),
    ("package.py: a quote longer than a line breaks after its comma, before a solidus", EN,
     "Where no layout has one, it says "
     "「アナログのターンテーブルがないレイアウトなので、/steps と /hold は効きません。」 "
     "(they change nothing).",
     ["Where no layout has one, it says",
      "「アナログのターンテーブルがないレイアウトなので、",
      "/steps と /hold は効きません。」 (they change nothing)."]),
]

# Runs in Debian's own Python, which has the builder's ICU and MeCab: reads
# the cases as JSON and writes each one's lines.
BUILDER = """
import json, sys
sys.path.insert(0, sys.argv[1])
import package
out = []
for guide, text in json.load(sys.stdin):
    quotes = [q for _, name, _, q in package.GUIDES if name == guide][0]
    if text.startswith("|"):
        lines = package.table(text.split("\\n"), "case", quotes)
    else:
        lines = package.wrap(package.inline(text, "case", quotes), "", "")
    out.append([line.replace(package.NO_BREAK, " ") for line in lines])
json.dump(out, sys.stdout)
"""


def builder_cases():
    """The builder's lines for every case, made at once in /usr/bin/python3."""
    done = subprocess.run(["/usr/bin/python3", "-c", BUILDER,
                           os.path.join(check.ROOT, "scripts")],
                          input=json.dumps([[guide, text] for _, guide, text, _ in BUILDER_CASES]),
                          capture_output=True, text=True)
    made = json.loads(done.stdout) if done.returncode == 0 else None

    def test(n, expected):
        if made is None:
            return [f"the guide builder failed: {done.stderr.strip()}"], []
        if made[n] != expected:
            return [f"package.py made {made[n]!r}, not {expected!r}"], []
        return [], made[n]
    return [(name, lambda n=n, expected=expected: test(n, expected))
            for n, (name, _, _, expected) in enumerate(BUILDER_CASES)]
