"""A short session of the real spintap-combo.exe under Wine against the scripted
controller, printed as a timeline: polling cycle, what the controller showed,
the key events that came out (as a low-level keyboard hook saw them), and the
program's console output decoded from Shift-JIS. With --plot PATH it also
draws the session into a PNG with gnuplot: the controller's inputs and the
keys held, over the polling cycles.

  python3 tests/wine/demo.py [--plot PATH]      (scripts/demo builds first)
"""

import os
import signal
import subprocess
import sys

import winerun
from run_tests import joystick_script
from scenarios import KEYS, Press, Release, Scenario

WORK = os.path.join(winerun.BUILD, "wine-demo")

# What each input of the 1P controller is, for the reader.
INPUT_NAMES = {
    "b4": "key 1", "b7": "key 2", "b3": "key 3", "b8": "key 4", "b2": "key 5",
    "b5": "key 6", "X=0": "key 7", "b10": "Enter button", "b9": "BS button",
    "Y=0": "turntable one way", "Y=65535": "turntable other way",
}

SESSION = Scenario(
    name="demo",
    program="spintap-combo",
    args=["0", "2"],
    devs=16,
    present=[0],
    # 1P by a press on id 0; in the 2P stage the same controller again: 1P alone.
    assignment=[Press(0, "b1"), Release(), Press(0, "b1"), Release()],
    player1=0,
    player2=None,
    timeline=[
        ("1-4", "b4", "", {}),
        ("7-10", "b7 b3", "", {}),
        ("13-16", "low", "", {}),
        ("17-20", "high", "", {}),
        # A chattering key 6: one sample, two, then held.
        ("23-23", "b5", "", {}),
        ("25-26", "b5", "", {}),
        ("28-31", "b5", "", {}),
        ("34-37", "b10", "", {}),
        ("38-41", "b10 b5", "", {}),
        ("42-43", "b10", "", {}),
        ("46-49", "b10 x0", "", {}),
        ("50-50", "fail", "", {}),
        ("51-55", "b10 x0", "", {}),
    ],
    end=55,
    at_end="",
    output="",
)

PHASE_NAMES = [
    "id 0: button 1 pressed (1P)",
    "nothing pressed",
    "id 0: button 1 pressed again (1P alone)",
    "nothing pressed",
]

# What the reader should see, by the cycle where it shows.
NOTES = {
    3: "key delay 2: the 3rd sample",
    5: "released at once",
    9: "two keys: in input order",
    13: "no turntable delay",
    17: "straight to the other end",
    23: "chatter: 1 sample, no key",
    25: "2 samples: still no key",
    30: "3rd sample in a row: F",
    36: "Enter, and the modifier",
    40: "W in place of F (combination)",
    42: "F let go: W up",
    48: "Q in place of V; Enter as usual",
    50: "no answer: all up, Error twice",
    51: "back at once, no new delay",
}

LEGEND = """\
How to read it:
  cycle       a polling cycle of the conversion loop, about 1 ms; 7-8: cycles 7 to 8, alike
  bN          button N of the controller held; X=0, Y=0, Y=65535: an axis at that end
  key 1 (b4)  the controller's key 1, read from button 4 (as in the README's key table)
  Z down      a key event as the system saw it (a low-level keyboard hook): Z pressed;
              Z up: Z released; (ext): sent as an extended key (Enter, as the keypad's)
  error 167   no answer from the controller: joyGetPosEx failed with 167 (JOYERR_UNPLUGGED)
  | text      a line the program printed, decoded from Shift-JIS"""


def describe_sample(sample):
    if sample.result != 0:
        return f"no answer (error {sample.result})"
    parts = [f"b{n + 1}" for n in range(32) if sample.buttons >> n & 1]
    if sample.x == 0:
        parts.append("X=0")
    if sample.y in (0, 65535):
        parts.append(f"Y={sample.y}")
    if not parts:
        return "nothing pressed"
    return ", ".join(f"{INPUT_NAMES[p]} ({p})" if p in INPUT_NAMES else p for p in parts)


NAMES = {vk: name for name, (vk, _, _) in KEYS.items()}


def describe_event(event):
    name = NAMES.get(event.vk, f"vk {event.vk:#04x}")
    text = f"{name} {'up' if event.up else 'down'}"
    return text + (" (ext)" if event.flags & 0x01 else "")


def console_lines(data):
    text = data.decode("cp932", errors="backslashreplace").replace("\r\n", "\n")
    if not text:
        return []
    return [f"| {line}" for line in text.split("\n")[:-1]] + (
        [f"| {text.split(chr(10))[-1]}"] if not text.endswith("\n") else [])


def print_rows(rows, widths):
    for row in rows:
        columns = [c if isinstance(c, list) else [c] for c in row]
        for i in range(max(len(c) for c in columns)):
            cells = [c[i] if i < len(c) else "" for c in columns]
            line = "  ".join(cell.ljust(width) for cell, width in zip(cells[:-1], widths))
            print(("  " + line + "  " + cells[-1]).rstrip())


def assignment_rows(run):
    """What each assignment phase showed, and what the program printed in
    answer to it (until the next phase began)."""
    firsts = {}
    for sample in run.assignment_samples:
        firsts.setdefault(int(sample.where[1:]), sample)
    rows = []
    start = firsts[0].out if 0 in firsts else len(run.output_before_pause)
    rows.append(["program starts", console_lines(run.output[:start])])
    for index, shows in enumerate(PHASE_NAMES):
        begin = firsts[index].out if index in firsts else start
        end = firsts[index + 1].out if index + 1 in firsts else len(run.output_before_pause)
        rows.append([shows, console_lines(run.output[begin:end])])
    rows.append(["three-second pause", []])
    return rows


def loop_rows(run):
    rows = []
    group = None
    for cycle in run.cycles:
        shows = describe_sample(cycle.samples[0]) if cycle.samples else "?"
        events = [describe_event(e) for e in cycle.events]
        output = console_lines(cycle.output)
        if group and not events and not output and not group[3] and not group[4] \
                and group[2] == shows:
            group[1] = cycle.number
            continue
        group = [cycle.number, cycle.number, shows, events, output]
        rows.append(group)
    table = []
    for first, last, shows, events, output in rows:
        cycles = str(first) if first == last else f"{first}-{last}"
        table.append([cycles, shows, [", ".join(events) or "-"] + output,
                      NOTES.get(first, "")])
    return table


def print_session(run):
    args = " ".join(SESSION.args)
    print(f"{SESSION.program}.exe {args}: the real program under Wine against a scripted "
          f"controller, {SESSION.devs}")
    print("joystick ids, one controller (id 0). Turntable delay 0; key delay 2: a key counts as "
          "pressed")
    print("in its third sample in a row.")
    print()
    print(LEGEND)
    print()
    print("BEFORE THE LOOP: what the controller shows, then what the program prints")
    for shows, output in assignment_rows(run):
        print(f"  {shows}")
        for line in output:
            print(f"    {line}".rstrip())
    print()
    print("POLLING LOOP")
    print_rows([["cycle", "the 1P controller shows", "key events sent | console", "note"]]
               + loop_rows(run), [5, 31, 25])
    print()
    typed = f"after cycle {len(run.cycles)}" if run.key_typed == ["cycle"] else str(run.key_typed)
    print(f"A key typed into the console {typed} ends the loop; the keys still held are "
          "released:")
    released = [describe_event(e) for e in run.events if e.cycle == "end"]
    print("  " + (", ".join(released) if released else "nothing"))
    stray = [e for e in run.events if not (isinstance(e.cycle, int) or e.cycle == "end")]
    if stray:
        print(f"  (and {len(stray)} key events outside any cycle: {stray})")
    if run.output_after_loop:
        print("  and it prints:", console_lines(run.output_after_loop))
    print(f"Exit status: {run.status}.")


# The rows of the picture, top to bottom: the controller's inputs, then the
# keys that came out. (label, test of a sample / virtual key)
PLOT_INPUTS = [
    ("key 1 (button 4)", lambda s: s.buttons >> 3 & 1),
    ("key 2 (button 7)", lambda s: s.buttons >> 6 & 1),
    ("key 3 (button 3)", lambda s: s.buttons >> 2 & 1),
    ("key 6 (button 5)", lambda s: s.buttons >> 4 & 1),
    ("key 7 (X axis at 0)", lambda s: s.x == 0),
    ("Enter button (button 10)", lambda s: s.buttons >> 9 & 1),
    ("turntable (Y axis at 0)", lambda s: s.y == 0),
    ("turntable (Y axis at 65535)", lambda s: s.y == 65535),
]
PLOT_KEYS = ["Z", "S", "X", "F", "V", "Enter", "Q", "W"]


def plot(run, path):
    """Draws the run: a bar for every cycle in which an input read pressed,
    and for every key from the cycle of its press to that of its release."""
    work = os.path.join(WORK, "plot")
    os.makedirs(work, exist_ok=True)
    last = len(run.cycles)
    rows = len(PLOT_INPUTS) + len(PLOT_KEYS) + 1
    ytics = []
    with open(os.path.join(work, "inputs.dat"), "w") as out:
        for row, (label, pressed) in enumerate(PLOT_INPUTS):
            y = rows - row
            ytics.append(f'"{label}" {y}')
            start = None
            for cycle in run.cycles + [None]:
                sample = cycle.samples[0] if cycle and cycle.samples else None
                held = sample is not None and sample.result == 0 and pressed(sample)
                if held and start is None:
                    start = cycle.number
                elif not held and start is not None:
                    end = cycle.number if cycle else last + 1
                    out.write(f"{start - 0.5} {end - 0.5} {y}\n")
                    start = None
    failed = [c.number for c in run.cycles if c.samples and c.samples[0].result != 0]
    with open(os.path.join(work, "keys.dat"), "w") as out:
        for row, name in enumerate(PLOT_KEYS):
            y = len(PLOT_KEYS) - row
            ytics.append(f'"{name}" {y}')
            vk = KEYS[name][0]
            down = None
            for event in run.events:
                if event.vk != vk:
                    continue
                at = last + 1 if event.cycle == "end" else event.cycle
                if not isinstance(at, int):
                    continue
                if not event.up:
                    down = at
                elif down is not None:
                    out.write(f"{down - 0.5} {at - 0.5} {y}\n")
                    down = None
    keys_row = {name: len(PLOT_KEYS) - row for row, name in enumerate(PLOT_KEYS)}
    notes = [
        (12.6, rows + 1.6, "turntable:\\nQ, then W at once"),
        (22.6, rows + 1.6, "key 6 chatters:\\nthe key delay filters it"),
        (33.6, rows + 1.6, "Enter button held:\\nkey 6 sends W, key 7 sends Q"),
        (5, keys_row["Z"], "pressed 2 cycles late (key delay 2), released at once"),
        (32, keys_row["F"], "only the third sample in a row counts"),
        (34, keys_row["V"], "V: Q in its place while Enter is held"),
    ]
    script = [
        f'set terminal pngcairo size 1200,640 font ",11"',
        f'set output "{os.path.abspath(path)}"',
        f'set title "{SESSION.program}.exe {" ".join(SESSION.args)} under Wine against a '
        'scripted controller: turntable delay 0, key delay 2"',
        f"set xrange [0.5:{last + 1.5}]",
        f"set yrange [0.3:{rows + 2.4}]",
        "set xlabel \"polling cycle (about 1 ms each)\"",
        "set xtics 5",
        "set mxtics 5",
        "set grid xtics mxtics lc rgb '#e8e8e8'",
        "set ytics (" + ", ".join(ytics) + ") nomirror",
        "set key off",
        f"set arrow from graph 0, first {len(PLOT_KEYS) + 1} to graph 1, first "
        f"{len(PLOT_KEYS) + 1} nohead lc rgb '#999999'",
        f"set label 'the controller shows (1P)' at {last + 1.3}, first {rows - 0.2} right "
        "tc rgb '#1f5fa8'",
        f"set label 'keys held, as the system saw them' at {last + 1.3}, first "
        f"{len(PLOT_KEYS) + 0.6} right tc rgb '#b3541e'",
    ]
    for cycle in failed:
        script.append(f"set object rect from {cycle - 0.5}, graph 0 to {cycle + 0.5}, graph 1 "
                      "behind fillcolor rgb '#d8d8d8' fillstyle solid 1.0 noborder")
        script.append(f'set label "no answer:\\nall keys up" at {cycle}, first {rows + 1.6} '
                      'center font ",10"')
    for x, y, text in notes:
        script.append(f'set label "{text}" at {x}, first {y} left font ",10"')
    script.append(
        f"plot '{work}/inputs.dat' using (($1+$2)/2):3:(($2-$1)/2):(0.32) with boxxyerror "
        "fs solid 0.85 noborder lc rgb '#1f5fa8', "
        f"'{work}/keys.dat' using (($1+$2)/2):3:(($2-$1)/2):(0.32) with boxxyerror "
        "fs solid 0.85 noborder lc rgb '#b3541e'")
    with open(os.path.join(work, "delays.gnuplot"), "w") as out:
        out.write("\n".join(script) + "\n")
    if subprocess.run(["gnuplot", os.path.join(work, "delays.gnuplot")]).returncode != 0:
        raise winerun.WineRunError(f"gnuplot could not draw {path}")


def main(argv):
    plot_path = None
    if argv[:1] == ["--plot"] and len(argv) == 2:
        plot_path = argv[1]
    elif argv:
        print("usage: demo.py [--plot PATH]", file=sys.stderr)
        return 2
    run = winerun.run(SESSION.name, SESSION.program, SESSION.args, joystick_script(SESSION),
                      WORK)
    winerun.remove_prefix(run)
    print_session(run)
    if plot_path:
        plot(run, plot_path)
        print(f"Drawn into {plot_path}.")
    return 0 if run.status == 0 else 1


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # quiet when piped into head
    try:
        sys.exit(main(sys.argv[1:]))
    except winerun.WineRunError as error:
        print(f"demo: {error}", file=sys.stderr)
        sys.exit(1)
