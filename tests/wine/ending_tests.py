"""End-to-end tests under Wine of the ways a run ends other than a console
key, and of a controller unplugged for thousands of cycles.

  python3 tests/wine/ending_tests.py [NAME...]

Ctrl+C, Ctrl+Break and the close of the console window, during the polling
loop: the run ends at the end of the cycle in which the event reached the
process, every key still held is released in the usual order, and the exit
status is 0. Before the loop (assignment, start pause): the program ends at
once, with status 0 and no key event. Ctrl+C comes both from inside the
process (the scripted winmm.dll calls GenerateConsoleCtrlEvent) and typed
into the tmux pane; Ctrl+Break and the close are delivered by the scripted
winmm.dll as the system delivers them (see "Console control events" in
scripted_winmm.cpp). spintap-any ends the same way with a layout code, and
at once, with nothing sent, while it learns a layout. Needs what
tests/wine/run_tests.py needs.
"""

import os
import shutil
import subprocess
import sys
import threading
import time
from dataclasses import dataclass, replace

import run_tests
import winerun
from run_tests import show_bytes, shift_jis
from scenarios import (LEARN_HEADER, LEARN_INTRO, LEARN_PROMPTS, SET_UP_1P, SPINTAP_CODE,
                       STARTING, USAGE, Learn, Release, Scenario, as_spintap_any,
                       assignment_lines, delay_lines, two_players)

WORK = run_tests.WORK
CTRL_C, CTRL_BREAK, CTRL_CLOSE = 0, 1, 2

# Bounds the wait of the thread that types Ctrl+C into the pane.
TYPE_TIMEOUT = 60

# 1P on id 0 holds its turntable high, Z and Enter; 2P on id 1 its turntable
# low and B; nothing changes from cycle 30 on, so that the release is the
# same whichever cycle the event ends.
HELD = Scenario(
    name="held",
    program="spintap",
    args=[],
    **two_players(0, 1),
    timeline=[
        ("1-19", "high b4 b10", "", {1: "+W +Z +Enter"}),
        ("20-5000", "high b4 b10", "low b4", {20: "+O +B"}),
    ],
    end=None,
    # Turntables 1P then 2P, then the keys by input index, 1P and 2P in turn.
    at_end="-W -O -Z -B -Enter",
    output=USAGE + delay_lines(0, 0) + assignment_lines(0, 1) + STARTING,
)

# The 1P scan goes on for ever: nobody presses.
WAITING = replace(HELD, assignment=[Release(passes=1_000_000)], timeline=[], at_end="",
                  output=USAGE + delay_lines(0, 0) + SET_UP_1P)

# spintap-any learning a layout that never comes: key 1's prompt is shown,
# then nobody presses. The event comes in the second learning phase, once
# the prompt is out.
LEARNING = replace(HELD, program="spintap-any", learning=[Learn("", 5), Learn("", 1_000_000)],
                   timeline=[], at_end="",
                   output=USAGE + delay_lines(0, 0) + assignment_lines(0, 1) + LEARN_HEADER
                   + LEARN_INTRO + LEARN_PROMPTS[0])
IN_LEARNING = len(HELD.assignment) + 1


@dataclass
class Ending:
    name: str
    scenario: Scenario
    event: int                # CTRL_C, CTRL_BREAK or CTRL_CLOSE
    raised: str = ""          # the scripted joystick's record that raises it
    typed_after: object = None  # type Ctrl+C into the pane: ("cycle", N), ("scan", samples)
                                # or ("learning", samples)
    before_loop: bool = False  # ends before the loop: at once, with nothing sent
    in_pause: bool = False    # ... as the start pause begins


ENDINGS = [
    Ending("ctrl-c-raised-in-the-loop", HELD, CTRL_C, raised="ctrl c after 40"),
    Ending("ctrl-c-typed-in-the-loop", HELD, CTRL_C, typed_after=("cycle", 40)),
    Ending("ctrl-break-in-the-loop", HELD, CTRL_BREAK, raised="ctrl break after 40"),
    Ending("close-in-the-loop", HELD, CTRL_CLOSE, raised="ctrl close after 40"),
    Ending("ctrl-c-raised-in-the-1p-scan", WAITING, CTRL_C, raised="ctrl c phase 0",
           before_loop=True),
    Ending("ctrl-c-typed-in-the-1p-scan", WAITING, CTRL_C, typed_after=("scan", 200),
           before_loop=True),
    Ending("close-in-the-1p-scan", WAITING, CTRL_CLOSE, raised="ctrl close phase 0",
           before_loop=True),
    Ending("ctrl-c-in-the-pause", replace(HELD, timeline=[], at_end=""), CTRL_C,
           raised="ctrl c pause", before_loop=True, in_pause=True),
    Ending("spintap-any-ctrl-c-raised-in-the-loop", as_spintap_any(HELD, SPINTAP_CODE, 0), CTRL_C,
           raised="ctrl c after 40"),
    Ending("spintap-any-ctrl-break-in-the-loop", as_spintap_any(HELD, SPINTAP_CODE, 0),
           CTRL_BREAK, raised="ctrl break after 40"),
    Ending("spintap-any-ctrl-c-raised-while-learning", LEARNING, CTRL_C,
           raised=f"ctrl c phase {IN_LEARNING}", before_loop=True),
    Ending("spintap-any-ctrl-c-typed-while-learning", LEARNING, CTRL_C,
           typed_after=("learning", 200), before_loop=True),
    Ending("spintap-any-close-while-learning", LEARNING, CTRL_CLOSE,
           raised=f"ctrl close phase {IN_LEARNING}", before_loop=True),
]

# 1P unplugged from cycle 10 to 5009 while it held its turntable high, Z and
# Enter (turntable delay 2, key delay 3); it comes back with the turntable
# and Z still held, Enter let go and S newly pressed. 2P plays on meanwhile.
UNPLUGGED = Scenario(
    name="spintap-1p-unplugged-5000-cycles",
    program="spintap",
    args=["2", "3"],
    **two_players(0, 1),
    timeline=[
        ("1-9", "high b4 b10", "b4", {3: "+W", 4: "+Z +Enter +B"}),
        ("10-99", "fail", "b4", {10: "-W -Z -Enter"}),
        ("100-1999", "fail", "b4 b7", {103: "+H"}),
        ("2000-2999", "fail", "b7", {2000: "-B"}),
        ("3000-3999", "fail", "low b7", {3002: "+O"}),
        ("4000-5009", "fail", "b7", {4000: "-O"}),
        ("5010-5100", "high b4 b7", "b7", {5010: "+W +Z", 5013: "+S"}),
    ],
    end=5100,
    at_end="-W -Z -S -H",
    errors={cycle: 2 for cycle in range(10, 5010)},
    output=delay_lines(2, 3) + assignment_lines(0, 1) + STARTING + "Error\n" * 10000,
)


# ---------------------------------------------------------------------------

def joystick_log(run):
    return winerun.read_log(os.path.join(run.directory, "joystick.log"))


def type_ctrl_c_when(name, after, stop):
    """Types Ctrl+C into the run's tmux pane once the joystick log shows the
    loop past cycle N, or that many samples of the scan or of the learning."""
    log = os.path.join(WORK, "runs", name, "joystick.log")
    socket = f"spintap-wine-{os.getpid()}-{name}"   # as winerun names the run's tmux server
    deadline = time.monotonic() + TYPE_TIMEOUT
    kind, count = after
    while not stop.is_set() and time.monotonic() < deadline:
        samples = [r for r in winerun.read_log(log) if r and r[0] == "sample"]
        if kind == "cycle":
            due = any(r[2] == f"c{count}" for r in samples)
        else:
            prefix = "a" if kind == "scan" else "l"
            due = sum(1 for r in samples if r[2].startswith(prefix)) >= count
        if due:
            subprocess.run(["tmux", "-L", socket, "send-keys", "-t", name, "C-c"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
            return
        time.sleep(0.01)


def run_ending(ending):
    script = run_tests.joystick_script(replace(ending.scenario, end=1_000_000))
    # No console key: the control event alone ends the run.
    script = "".join(line + "\n" for line in script.splitlines() if not line.startswith("key "))
    if ending.raised:
        script += ending.raised + "\n"
    if not ending.before_loop:
        script += "ctrl watch\n"
    # The typist's wait is bounded from the run's start: it starts once the
    # run has its place in the pool.
    with winerun.run_slot():
        shutil.rmtree(os.path.join(WORK, "runs", ending.name), ignore_errors=True)
        stop = threading.Event()
        typist = None
        if ending.typed_after:
            typist = threading.Thread(target=type_ctrl_c_when,
                                      args=(ending.name, ending.typed_after, stop))
            typist.start()
        try:
            return winerun.run_alone(ending.name, ending.scenario.program, ending.scenario.args,
                                     script, WORK)
        finally:
            stop.set()
            if typist:
                typist.join()


def check_ending(ending, run):
    scenario = ending.scenario
    problems = list(f"scripted joystick: {e}" for e in run.log_errors)

    def require(condition, text):
        if not condition:
            problems.append(text)

    log = joystick_log(run)
    raised = [r for r in log if r[0] == "ctrl-raise"]
    delivered = [r for r in log if r[0] == "ctrl"]

    require(run.status == 0, f"exit status {run.status}, expected 0")
    require(not run.key_typed, f"a console key was typed at {run.key_typed}")
    if ending.raised:
        require(len(raised) == 1 and raised[0][4] == "1",
                f"the event was not raised: {[' '.join(r) for r in raised]}")
    expected_output = shift_jis(scenario.output)
    require(run.output == expected_output,
            f"console output:\n--- expected\n{show_bytes(expected_output)}\n--- actual\n"
            f"{show_bytes(run.output)}")

    if ending.before_loop:
        require(not run.cycles, f"{len(run.cycles)} polling cycles ran")
        require(run.pause_ms == ([3000] if ending.in_pause else []),
                f"start pause {run.pause_ms}")
        require(not run.events,
                f"key events: {[run_tests.show_event((e.cycle, e.vk, e.scan, e.flags, e.extra)) for e in run.events]}")
        return problems

    # The run ends at the end of the cycle in which the event arrived. The
    # handler runs on a thread of its own, so "arrived" is known to a cycle:
    # the scripted joystick counts a cycle as over at its timeEndPeriod, just
    # before the program's end test, and the program's handler runs just
    # after the joystick's own. The exact cycle is checked on the stand-in.
    require(len(delivered) == 1 and int(delivered[0][2]) == ending.event,
            f"deliveries seen: {[' '.join(r) for r in delivered]}")
    if delivered and delivered[0][3].startswith("c"):
        arrived = int(delivered[0][3][1:])
        require(arrived - 1 <= len(run.cycles) <= arrived + 1,
                f"the event came in cycle {arrived}; the loop ran {len(run.cycles)} cycles")
    else:
        problems.append("the event did not arrive during the loop")
    for cycle in run.cycles:
        require(not cycle.output, f"cycle {cycle.number} printed {show_bytes(cycle.output)!r}")
    require(run.output_after_loop == b"",
            f"printed after the loop: {show_bytes(run.output_after_loop)!r}")
    problems += run_tests.key_event_problems(scenario, run)
    problems += run_tests.send_problems(run, scenario)
    return problems


def run_test(name, test):
    if isinstance(test, Ending):
        run = run_ending(test)
        problems = check_ending(test, run)
    else:
        run = winerun.run(name, test.program, test.args, run_tests.joystick_script(test), WORK)
        problems = run_tests.check(test, run)
    winerun.remove_prefix(run)
    return problems, run_tests.foreground_figures(run)


UNPLUGGED_ANY = as_spintap_any(UNPLUGGED, SPINTAP_CODE, 2)

TESTS = [(e.name, e) for e in ENDINGS] + [(UNPLUGGED.name, UNPLUGGED),
                                          (UNPLUGGED_ANY.name, UNPLUGGED_ANY)]
NAMES = [n for n, _ in TESTS]


def main(names):
    if run_tests.unknown_names(names, NAMES):
        return 2
    chosen = [(n, t) for n, t in TESTS if not names or n in names]
    return run_tests.run_all("Wine ending tests",
                             [(n, lambda n=n, t=t: run_test(n, t)) for n, t in chosen])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
