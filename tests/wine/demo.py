"""A short session of one of the real programs under Wine against the scripted
controller, printed as a timeline: polling cycle, what the controller showed,
the key events that came out (as a low-level keyboard hook saw them), and the
program's console output decoded from Shift-JIS. With --plot PATH it also
draws the session into a PNG with gnuplot: the controller's inputs and the
keys held, over the polling cycles.

  python3 tests/wine/demo.py [--program NAME | --feel] [--plot PATH]
                                  (scripts/demo builds first)

NAME is spintap-combo (the default), spintap-analog or spintap-any, each with
a session of its own (DEMOS below); spintap-any's learns the controller's
layout first. --feel runs spintap-analog's platter alone through the turns
that show its feel (FEEL below): two nudges too far apart to press, a slow
scratch held through, a turn up and back.
"""

import os
import signal
import subprocess
import sys
import textwrap
from dataclasses import dataclass

import winerun
from run_tests import KEY_NAMES, joystick_script
from scenarios import KEYS, Learn, Press, Release, Scenario, slow_turn

WORK = os.path.join(winerun.BUILD, "wine-demo")


@dataclass
class Demo:
    session: Scenario
    input_names: dict      # what each input of the 1P controller is, for the reader
    legend: str            # the lines of the legend about the inputs
    notes: dict            # what the reader should see, by the cycle where it shows
    plot_inputs: list      # the picture's input rows: (label, test of a sample)
    plot_keys: list        # the picture's key rows, top to bottom
    plot_notes: list       # (cycle, "top" or a key's row, text)
    trace: str = ""        # a label: the turntable's way round on the X axis, drawn as a
                           # line above the input rows
    positions: bool = False  # the X axis shown as a number in every row
    learning_names: tuple = ()  # what each learning phase of the session shows, in words
    title: str = ""        # the picture's title, where the delays alone do not say enough


# Every session begins alike: 1P by a press on id 0; in the 2P stage the same
# controller again: 1P alone.
ASSIGNMENT = [Press(0, "b1"), Release(), Press(0, "b1"), Release()]
PHASE_NAMES = [
    "id 0: button 1 pressed (1P)",
    "nothing pressed",
    "id 0: button 1 pressed again (1P alone)",
    "nothing pressed",
]


def one_player_session(**fields):
    """A session's scenario: the one controller on id 0 assigned as above, 1P
    alone, and what the scenario gives; its output is shown, not checked."""
    return Scenario(devs=16, present=[0], assignment=ASSIGNMENT, player1=0, player2=None,
                    at_end="", output="", **fields)


COMBO = Demo(
    session=one_player_session(
        name="demo",
        program="spintap-combo",
        args=["3", "2"],
        timeline=[
            ("1-4", "b4", "", {}),
            ("7-10", "b7 b3", "", {}),
            # A wobbling turntable: one sample at one end.
            ("12-12", "low", "", {}),
            ("14-19", "low", "", {}),
            ("20-25", "high", "", {}),
            # A chattering key 6: one sample, two, then held.
            ("28-28", "b5", "", {}),
            ("30-31", "b5", "", {}),
            ("33-36", "b5", "", {}),
            ("39-42", "b10", "", {}),
            ("43-46", "b10 b5", "", {}),
            ("47-48", "b10", "", {}),
            ("51-54", "b10 x0", "", {}),
            ("55-55", "fail", "", {}),
            ("56-60", "b10 x0", "", {}),
        ],
        end=60,
    ),
    input_names={
        "b4": "key 1", "b7": "key 2", "b3": "key 3", "b8": "key 4", "b2": "key 5",
        "b5": "key 6", "X=0": "key 7", "b10": "Enter button", "b9": "BS button",
        "Y=0": "turntable one way", "Y=65535": "turntable other way",
    },
    legend="""\
  bN          button N of the controller held; X=0, Y=0, Y=65535: an axis at that end
  key 1 (b4)  the controller's key 1, read from button 4 (as in the README's key table)""",
    notes={
        3: "key delay 2: the 3rd sample",
        5: "released at once",
        9: "two keys: in input order",
        12: "a wobble: 1 sample, no key",
        14: "turntable delay 3",
        17: "the 4th sample in a row: Q",
        20: "other way: Q up at once",
        23: "the 4th sample: W",
        26: "W up at once",
        28: "chatter: 1 sample, no key",
        30: "2 samples: still no key",
        35: "3rd sample in a row: F",
        41: "Enter, and the modifier",
        45: "W in place of F (combination)",
        47: "F let go: W up",
        53: "Q in place of V; Enter as usual",
        55: "no answer: all up, Error twice",
        56: "back at once, no new delay",
    },
    plot_inputs=[
        ("key 1 (button 4)", lambda s: s.buttons >> 3 & 1),
        ("key 2 (button 7)", lambda s: s.buttons >> 6 & 1),
        ("key 3 (button 3)", lambda s: s.buttons >> 2 & 1),
        ("key 6 (button 5)", lambda s: s.buttons >> 4 & 1),
        ("key 7 (X axis at 0)", lambda s: s.x == 0),
        ("Enter button (button 10)", lambda s: s.buttons >> 9 & 1),
        ("turntable (Y axis at 0)", lambda s: s.y == 0),
        ("turntable (Y axis at 65535)", lambda s: s.y == 65535),
    ],
    plot_keys=["Z", "S", "X", "F", "V", "Enter", "Q", "W"],
    plot_notes=[
        (11.6, "top", "turntable delay 3:\\na wobble sends nothing"),
        (27.6, "top", "key 6 chatters:\\nthe key delay filters it"),
        (38.6, "top", "Enter button held:\\nkey 6 sends W, key 7 sends Q"),
        (5, "Z", "pressed 2 cycles late (key delay 2), released at once"),
        (37, "F", "only the third sample in a row counts"),
        (39, "V", "V: Q in its place while Enter is held"),
        (20.5, "Q", "Q, then W: each 3 cycles after its turn began (turntable delay 3)"),
    ],
)


def analog_turn(first, position, steps, way, every):
    """A slow_turn of the 1P platter from the X axis at `position` (a step's
    value): its rows, and the position reached."""
    turn = slow_turn(first, position // 257, way, every, steps)
    return [(cycles, x, "", {}) for cycles, x in turn], int(turn[-1][1][1:])


# Near the top of the axis, so that the turn crosses from 65535 to 0 and the
# turn back crosses again.
START = 64764
TURN, STOPPED = analog_turn(12, START, 12, +1, 4)
TURN_BACK, _ = analog_turn(180, STOPPED, 14, -1, 4)

ANALOG = Demo(
    session=one_player_session(
        name="demo-analog",
        program="spintap-analog",
        args=["0", "0"],
        timeline=[
            ("1-3", f"b1 x{START}", "", {}),
            ("4-6", f"x{START}", "", {}),
            ("7-9", f"b6 b7 x{START}", "", {}),
            ("10-11", f"x{START}", "", {}),
        ] + TURN + [
            # Stopped: the last step of the turn stays until the tremble.
            ("60-164", f"x{STOPPED}", "", {}),
            ("165-168", f"x{STOPPED + 257}", "", {}),
            ("169-179", f"x{STOPPED}", "", {}),
        ] + TURN_BACK + [("236-240", TURN_BACK[-1][1], "", {})],
        end=240,
    ),
    input_names={f"b{n}": f"key {n}" for n in range(1, 8)}
    | {"b10": "Enter button", "b9": "BS button"},
    legend="""\
  bN          button N of the controller held; key 1 (b1): the controller's key 1, on button 1
  X=N         the turntable: the X axis at N; a 256-step platter reads step s as s * 257, so
              a step is 257 units, from 65535 on to 0 too; a move of 512 or more from where
              the platter came to rest is a turn, and its key stays down 100 samples after
              its last step""",
    notes={
        1: "key delay 0: at once",
        7: "keys 6 and 7: F, V",
        12: "one step: not a turn yet",
        16: "2 steps (514) from 64764: W",
        20: "a step every 4 cycles...",
        24: "...65535 to 0: one step more",
        28: "...keeps W down",
        56: "the last step: the platter stops",
        157: "101st sample without motion: W up",
        165: "a tremble of one step: nothing",
        180: "the turn back: one step",
        184: "2 steps lower: Q at once",
        212: "0 to 65535: one step lower",
        232: "the last step: Q stays down",
    },
    plot_inputs=[
        ("key 1 (button 1)", lambda s: s.buttons & 1),
        ("key 6 (button 6)", lambda s: s.buttons >> 5 & 1),
        ("key 7 (button 7)", lambda s: s.buttons >> 6 & 1),
    ],
    plot_keys=["Z", "F", "V", "Q", "W"],
    plot_notes=[
        (12, "top", "a turn toward higher X:\\nW while it moves"),
        (60, "top", "stopped: W held\\n100 samples more"),
        (180, "top", "a turn back, toward lower X:\\nQ, held to the end"),
        (158.5, "W", "up on the 101st sample without motion"),
        (60, "Q", "a tremble of one step (257 units) at 165 sends nothing"),
    ],
    trace="turntable (X axis, in steps of 257)",
    positions=True,
)


# spintap-any with no layout code: an adapter that gives the D-pad (key 7)
# as the hat and the turntable, in its digital mode, as buttons 14 and 13.
# The player presses each input in turn as the program asks, holding it
# about 100 ms (30 samples of 3 ms) and letting go for about 60 ms.
ANY_PRESSES = [
    ("b4", "button 4 (key 1)"), ("b7", "button 7 (key 2)"), ("b3", "button 3 (key 3)"),
    ("b8", "button 8 (key 4)"), ("b2", "button 2 (key 5)"), ("b5", "button 5 (key 6)"),
    ("pov27000", "hat left (key 7, the D-pad)"), ("b10", "button 10 (the Enter button)"),
    ("b9", "button 9 (the BS button)"),
    ("b14", "button 14 (the turntable turned the W way)"),
]
ANY_LEARNING = [Learn("", 5)]
ANY_LEARNING_NAMES = ["nothing pressed (the controller at rest)"]
for shows, name in ANY_PRESSES:
    ANY_LEARNING += [Learn(shows, 30), Learn("", 20)]
    ANY_LEARNING_NAMES += [f"{name} held", "nothing pressed"]
# The other way: the tenth sample after its release, which lets it go, is
# the last it takes.
ANY_LEARNING += [Learn("b13", 30), Learn("", 10)]
ANY_LEARNING_NAMES += ["button 13 (the turntable turned the Q way) held", "nothing pressed"]

ANY = Demo(
    session=one_player_session(
        name="demo-any",
        program="spintap-any",
        args=["2", "0"],
        learning=ANY_LEARNING,
        timeline=[
            ("1-3", "b4", "", {}),
            ("6-8", "pov27000", "", {}),
            ("11-13", "pov31500", "", {}),
            ("16-18", "pov18000", "", {}),
            ("21-28", "b14", "", {}),
            ("31-38", "b13", "", {}),
            ("39-44", "b13 b14", "", {}),
            ("47-55", "b10 b14", "", {}),
        ],
        end=55,
    ),
    input_names={
        "b4": "key 1", "b7": "key 2", "b3": "key 3", "b8": "key 4", "b2": "key 5",
        "b5": "key 6", "hat=27000": "key 7, hat left", "hat=31500": "hat up-left",
        "hat=18000": "hat down", "b10": "Enter button", "b9": "BS button",
        "b13": "Q way", "b14": "W way",
    },
    legend="""\
  bN          button N of the controller held; hat=N: the hat at N hundredths of a degree
              (clockwise from up; left is 22500 to 31500, ends included)
  key 1 (b4)  the controller's key 1, read from button 4, as the program learned it
  W way (b14) the turntable's button for one way, as learned; Q way (b13): the other way's""",
    notes={
        1: "key 1 as learned: Z",
        6: "the D-pad, on the hat: V",
        11: "up-left: left too, so V",
        16: "down: no key has it",
        21: "turntable delay 2",
        23: "the 3rd sample: W",
        31: "Q way: Q in its 3rd sample",
        39: "both buttons: idle",
        47: "Enter, then W",
    },
    plot_inputs=[
        ("key 1 (button 4)", lambda s: s.buttons >> 3 & 1),
        ("key 7 (hat left)", lambda s: 22500 <= s.pov <= 31500),
        ("Enter button (button 10)", lambda s: s.buttons >> 9 & 1),
        ("turntable Q way (button 13)", lambda s: s.buttons >> 12 & 1),
        ("turntable W way (button 14)", lambda s: s.buttons >> 13 & 1),
    ],
    plot_keys=["Z", "V", "Enter", "Q", "W"],
    plot_notes=[
        (1, "top", "the learned layout:\\nkey 1, key 7 on the hat"),
        (21, "top", "the turntable on two buttons:\\nturntable delay 2"),
        (39.5, "Q", "both buttons held: idle"),
    ],
    learning_names=tuple(ANY_LEARNING_NAMES),
)

# spintap-analog's platter with the default feel: a press needs two steps
# from where the platter came to rest, each within 100 samples of the one
# before, and the key stays down 100 samples after the last step that counts.
FEEL_REST = 120 * 257
FEEL_NUDGES, FEEL_NUDGED = analog_turn(20, FEEL_REST, 2, +1, 130)
FEEL_SCRATCH, FEEL_STOPPED = analog_turn(280, FEEL_NUDGED, 7, +1, 60)
FEEL_UP, FEEL_TURN = analog_turn(800, FEEL_STOPPED, 3, +1, 8)
FEEL_BACK, _ = analog_turn(850, FEEL_TURN, 3, -1, 8)

FEEL = Demo(
    session=one_player_session(
        name="demo-feel",
        program="spintap-analog",
        args=["0", "0"],
        timeline=[
            ("1-19", f"x{FEEL_REST}", "", {}),
            # Two nudges of one step, 130 samples apart: the platter came to
            # rest after the first (at 120), and the second is one step from
            # there; it rests again at 250.
        ] + FEEL_NUDGES + FEEL_SCRATCH + [
            ("700-799", f"x{FEEL_STOPPED}", "", {}),
            # A turn up, a step every 8 samples, and back past where it
            # turned; each turn's last step is held.
        ] + FEEL_UP[:2] + [
            ("816-849", f"x{FEEL_TURN}", "", {}),
        ] + FEEL_BACK[:2] + [
            ("866-1100", FEEL_BACK[2][1], "", {}),
        ],
        end=1100,
    ),
    input_names={},
    legend="""\
  X=N         the turntable: the X axis at N; a 256-step platter reads step s as s * 257, so
              a step is 257 units. A press needs 2 steps from where the platter came to
              rest, each within 100 samples of the one before; while the key is down, any
              step the held way keeps it down 100 samples more, and 2 steps back turn it
              round""",
    notes={
        20: "a nudge of one step: no key",
        150: "130 samples later, another: no key",
        280: "a slow scratch, a step every 60",
        340: "2 steps within 100 samples: W",
        400: "every step after keeps W down",
        741: "100 samples after the last step: up",
        800: "a turn up, a step every 8",
        808: "2 steps: W at once",
        850: "and back",
        858: "2 steps back from the top: Q",
        967: "100 samples after the last: Q up",
    },
    plot_inputs=[],
    plot_keys=["Q", "W"],
    plot_notes=[
        (15, "top", "two nudges 130 samples\\napart: no key"),
        (300, "top", "a slow scratch, a step every\\n60 samples: W held through"),
        (780, "top", "a turn up and back:\\nW, then Q at once"),
        (20, "W", "the nudges press nothing"),
        (470, "Q", "W up 100 samples after the last step"),
    ],
    trace="turntable (X axis, in steps of 257)",
    positions=True,
    title="spintap-analog.exe under Wine, the platter with the default feel: "
          "2 steps to press, a hold of 100 samples",
)

DEMOS = {"spintap-combo": COMBO, "spintap-analog": ANALOG, "spintap-any": ANY}

LEGEND = """\
How to read it:
  cycle       a polling cycle of the conversion loop, about 1 ms; 7-8: cycles 7 to 8, alike
{inputs}
  Z down      a key event as the system saw it (a low-level keyboard hook): Z pressed;
              Z up: Z released; (ext): sent as an extended key (Enter, as the keypad's)
  no answer   the controller did not answer: joyGetPosEx failed (error 167: JOYERR_UNPLUGGED)
  | text      a line the program printed, decoded from Shift-JIS"""


def ordinal(n):
    words = ["first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth",
             "ninth", "tenth"]
    return words[n - 1] if n <= len(words) else f"{n}th"


def describe_sample(demo, sample):
    if sample.result != 0:
        return f"no answer (error {sample.result})"
    parts = [f"b{n + 1}" for n in range(32) if sample.buttons >> n & 1]
    if sample.pov != 65535:
        parts.append(f"hat={sample.pov}")
    if demo.positions:
        parts.append(f"X={sample.x}")
    else:
        if sample.x == 0:
            parts.append("X=0")
        if sample.y in (0, 65535):
            parts.append(f"Y={sample.y}")
    if not parts:
        return "nothing pressed"
    names = demo.input_names
    return ", ".join(f"{names[p]} ({p})" if p in names else p for p in parts)


def describe_event(event):
    name = KEY_NAMES.get(event.vk, f"vk {event.vk:#04x}")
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


def phase_rows(demo, run):
    """What each phase before the loop showed, the assignment's and the
    learning's, and what the program printed in answer to it (until the next
    phase began)."""
    firsts = {}
    for sample in run.assignment_samples + run.learning_samples:
        firsts.setdefault(int(sample.where[1:]), sample)
    learning = demo.session.learning
    names = PHASE_NAMES + [f"{name}, {phase.samples} sample{'s' if phase.samples > 1 else ''}"
                           for name, phase in zip(demo.learning_names, learning)]
    rows = []
    start = firsts[0].out if 0 in firsts else len(run.output_before_pause)
    rows.append(["program starts", console_lines(run.output[:start])])
    for index, shows in enumerate(names):
        if index == len(PHASE_NAMES):
            rows.append(["LAYOUT LEARNING (the 1P controller alone, a sample every 3 ms)", []])
        begin = firsts[index].out if index in firsts else start
        end = firsts[index + 1].out if index + 1 in firsts else len(run.output_before_pause)
        rows.append([shows, console_lines(run.output[begin:end])])
    rows.append(["three-second pause", []])
    return rows


def loop_rows(demo, run):
    rows = []
    group = None
    for cycle in run.cycles:
        shows = describe_sample(demo, cycle.samples[0]) if cycle.samples else "?"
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
                      demo.notes.get(first, "")])
    return table


def delays(session):
    """The delays of the session, in words."""
    turntable, key = map(int, session.args)
    return (f"Turntable delay {turntable}: a turn counts in its {ordinal(turntable + 1)} "
            f"sample in a row; key delay {key}: a key counts as pressed in its "
            f"{ordinal(key + 1)} sample in a row.")


def print_session(demo, run):
    session = demo.session
    print(textwrap.fill(f"{session.program}.exe {' '.join(session.args)}: the real program "
                        f"under Wine against a scripted controller, {session.devs} joystick "
                        f"ids, one controller (id 0). {delays(session)}", 96))
    print()
    print(LEGEND.format(inputs=demo.legend))
    print()
    print("BEFORE THE LOOP: what the controller shows, then what the program prints")
    for shows, output in phase_rows(demo, run):
        print(f"  {shows}")
        for line in output:
            print(f"    {line}".rstrip())
    print()
    print("POLLING LOOP")
    print_rows([["cycle", "the 1P controller shows", "key events sent | console", "note"]]
               + loop_rows(demo, run), [7, 31, 25])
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


# The height of the band in which the picture draws the X axis, in rows.
TRACE_ROWS = 4


def plot(demo, run, path):
    """Draws the run: a bar for every cycle in which an input read pressed,
    the X axis as a line when the demo reads the turntable from it, and a bar
    for every key from the cycle of its press to that of its release."""
    session = demo.session
    work = os.path.join(WORK, "plot")
    os.makedirs(work, exist_ok=True)
    last = len(run.cycles)
    keys = len(demo.plot_keys)
    inputs_top = keys + 1 + len(demo.plot_inputs)
    rows = inputs_top + (TRACE_ROWS + 1 if demo.trace else 0)
    ytics = []
    with open(os.path.join(work, "inputs.dat"), "w") as out:
        for row, (label, pressed) in enumerate(demo.plot_inputs):
            y = inputs_top - row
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
    # The X axis as the platter's way round from where it stood at the start,
    # in steps of its 256 (257 units each), across the wrap from step 255
    # (65535) to 0 either way.
    bottom = inputs_top + 0.8
    way, previous, trace = 0, None, []
    for cycle in run.cycles:
        sample = cycle.samples[0] if cycle.samples else None
        if sample is None or sample.result != 0:
            continue
        step = round(sample.x / 257)
        if previous is not None:
            way += (step - previous + 128) % 256 - 128
        previous = step
        trace.append((cycle.number, way))
    low = min((w for _, w in trace), default=0)
    high = max((w for _, w in trace), default=1)
    scale = TRACE_ROWS / max(high - low, 1)
    with open(os.path.join(work, "trace.dat"), "w") as out:
        for number, steps in trace:
            out.write(f"{number - 0.5} {bottom + (steps - low) * scale:.4f}\n")
    if demo.trace:
        ytics.append(f'"{demo.trace}" {bottom + (high - low) * scale * 0.6:.4f}')
        ytics.append(f'"{high:+.0f} steps" {bottom + (high - low) * scale:.4f}')
        ytics.append(f'"start" {bottom - low * scale:.4f}')
    failed = [c.number for c in run.cycles if c.samples and c.samples[0].result != 0]
    with open(os.path.join(work, "keys.dat"), "w") as out:
        for row, name in enumerate(demo.plot_keys):
            y = keys - row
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
    keys_row = {name: keys - row for row, name in enumerate(demo.plot_keys)}
    turntable, key = session.args
    script = [
        'set terminal pngcairo size 1200,680 font ",11"',
        f'set output "{os.path.abspath(path)}"',
        f'set title "{demo.title}"' if demo.title else
        f'set title "{session.program}.exe {" ".join(session.args)} under Wine against a '
        f'scripted controller: turntable delay {turntable}, key delay {key}"',
        f"set xrange [0.5:{last + 1.5}]",
        f"set yrange [0.3:{rows + 2.4}]",
        "set xlabel \"polling cycle (about 1 ms each)\"",
        f"set xtics {5 if last < 100 else 20 if last < 400 else 100}",
        f"set mxtics {5 if last < 100 else 4}",
        "set grid xtics mxtics lc rgb '#e8e8e8'",
        "set ytics (" + ", ".join(ytics) + ") nomirror",
        "set key off",
        "set bmargin 5",
        f"set arrow from graph 0, first {keys + 1} to graph 1, first "
        f"{keys + 1} nohead lc rgb '#999999'",
        f"set label 'the controller shows (1P)' at {last + 1.3}, first {rows - 0.2} right "
        "tc rgb '#1f5fa8'",
        f"set label 'keys held, as the system saw them' at {last + 1.3}, first "
        f"{keys + 0.6} right tc rgb '#b3541e'",
    ]
    for cycle in failed:
        script.append(f"set object rect from {cycle - 0.5}, graph 0 to {cycle + 0.5}, graph 1 "
                      "behind fillcolor rgb '#d8d8d8' fillstyle solid 1.0 noborder")
        script.append(f'set label "no answer:\\nall keys up" at {cycle}, first {rows + 1.6} '
                      'center font ",10"')
    if failed:
        # The legend of the grey column, under the cycle axis.
        script.append("set object rect from screen 0.012, screen 0.018 to screen 0.024, "
                      "screen 0.048 fillcolor rgb '#d8d8d8' fillstyle solid 1.0 noborder")
        script.append('set label "no answer: the controller did not answer that sample '
                      '(joyGetPosEx failed); every key is let go until it answers again" '
                      'at screen 0.03, screen 0.033 left font ",10"')
    for x, where, text in demo.plot_notes:
        y = rows + 1.6 if where == "top" else keys_row[where]
        script.append(f'set label "{text}" at {x}, first {y} left font ",10"')
    plots = [
        f"'{work}/inputs.dat' using (($1+$2)/2):3:(($2-$1)/2):(0.32) with boxxyerror "
        "fs solid 0.85 noborder lc rgb '#1f5fa8'",
        f"'{work}/keys.dat' using (($1+$2)/2):3:(($2-$1)/2):(0.32) with boxxyerror "
        "fs solid 0.85 noborder lc rgb '#b3541e'",
    ][0 if demo.plot_inputs else 1:]
    if demo.trace:
        script.append(f"set arrow from graph 0, first {bottom - low * scale:.4f} to graph 1, "
                      f"first {bottom - low * scale:.4f} nohead lc rgb '#cccccc'")
        plots.append(f"'{work}/trace.dat' using 1:2 with steps lw 2 lc rgb '#1f5fa8'")
    script.append("plot " + ", ".join(plots))
    with open(os.path.join(work, "delays.gnuplot"), "w") as out:
        out.write("\n".join(script) + "\n")
    if subprocess.run(["gnuplot", os.path.join(work, "delays.gnuplot")]).returncode != 0:
        raise winerun.WineRunError(f"gnuplot could not draw {path}")


USAGE = ("usage: demo.py [--program spintap-combo|spintap-analog|spintap-any | --feel] "
         "[--plot PATH]")


def main(argv):
    program, plot_path, feel = "spintap-combo", None, False
    while argv:
        if argv[0] == "--feel":
            feel = True
            argv = argv[1:]
            continue
        if len(argv) < 2 or argv[0] not in ("--program", "--plot") \
                or (argv[0] == "--program" and argv[1] not in DEMOS):
            print(USAGE, file=sys.stderr)
            return 2
        if argv[0] == "--program":
            program = argv[1]
        else:
            plot_path = argv[1]
        argv = argv[2:]
    demo = FEEL if feel else DEMOS[program]
    session = demo.session
    run = winerun.run(session.name, session.program, session.args, joystick_script(session),
                      WORK)
    winerun.remove_prefix(run)
    print_session(demo, run)
    if plot_path:
        plot(demo, run, plot_path)
        print(f"Drawn into {plot_path}.")
    return 0 if run.status == 0 else 1


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # quiet when piped into head
    try:
        sys.exit(main(sys.argv[1:]))
    except winerun.WineRunError as error:
        print(f"demo: {error}", file=sys.stderr)
        sys.exit(1)
