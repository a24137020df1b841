"""A short session of the real spintap-combo.exe under Wine against the scripted
controller, printed as a timeline: polling cycle, what the controller showed,
the key events that came out (as a low-level keyboard hook saw them), and the
program's console output decoded from Shift-JIS.

  python3 tests/wine/demo.py      (scripts/demo builds first)
"""

import os
import signal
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
        ("23-23", "b5", "", {}),
        ("25-28", "b5", "", {}),
        ("31-34", "b10", "", {}),
        ("35-38", "b10 b5", "", {}),
        ("39-40", "b10", "", {}),
        ("43-46", "b10 x0", "", {}),
        ("47-47", "fail", "", {}),
        ("48-52", "b10 x0", "", {}),
    ],
    end=52,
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
    3: "key delay 2: pressed in the 3rd sample",
    5: "released at once",
    9: "two keys: in input order",
    13: "no turntable delay",
    17: "straight to the other end",
    23: "one sample only: the count starts over",
    27: "3rd sample in a row",
    33: "Enter; the button is also the modifier",
    37: "W in place of F (combination)",
    39: "F let go: W up",
    45: "Q in place of V; Enter as usual",
    47: "a failed sample: all up, 'Error' twice",
    48: "back at once, no new delay",
}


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
    return text + (" (extended)" if event.flags & 0x01 else "")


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
        table.append([cycles, shows, ", ".join(events) or "-", output or [""],
                      NOTES.get(first, "")])
    return table


def main():
    run = winerun.run(SESSION.name, SESSION.program, SESSION.args, joystick_script(SESSION),
                      WORK)
    winerun.remove_prefix(run)

    args = " ".join(SESSION.args)
    print(f"{SESSION.program}.exe {args}, the real program under Wine, against a scripted "
          "controller:")
    print(f"{SESSION.devs} joystick ids, one controller (id 0). Turntable delay 0; key delay 2, "
          "so a button")
    print("counts as pressed in its third sample in a row. Key events as a low-level keyboard "
          "hook saw them.")
    print()
    print("BEFORE THE LOOP")
    print_rows([["the controller shows", "the program prints (Shift-JIS, decoded)"]]
               + assignment_rows(run), [41])
    print()
    print("POLLING LOOP (about a millisecond a cycle)")
    print_rows([["cycle", "the 1P controller shows", "key events sent", "console", "note"]]
               + loop_rows(run), [6, 33, 38, 8])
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
    return 0 if run.status == 0 else 1


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # quiet when piped into head
    try:
        sys.exit(main())
    except winerun.WineRunError as error:
        print(f"demo: {error}", file=sys.stderr)
        sys.exit(1)
