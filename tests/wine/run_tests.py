"""End-to-end tests of the real Windows programs under Wine.

  python3 tests/wine/run_tests.py [SCENARIO...]

Needs build/win32 (the programs) and build/wine-harness (the scripted
joystick and the key observer); tests/wine/run builds both first. Prints one
line per scenario and, for a failure, expected and actual side by side.
"""

import concurrent.futures
import difflib
import os
import subprocess
import sys
import time

import scenarios
import winerun
from scenarios import KEYS, STARTING, Press, Release

WORK = os.path.join(winerun.BUILD, "wine-tests")
CENTRE = 32767
POV_CENTRED = 65535
AXES = "xyzruv"

# Every program the tests run, whose winmm imports the scripted winmm.dll
# must export.
PROGRAMS = ["spintap", "spintap-combo", "spintap-analog", "spintap-any"]


# ---------------------------------------------------------------------------
# From the tables to the scripted joystick.

def controller_token(controller_id, shows):
    """ID:BUTTONS:X:Y, followed by :Z:R:U:V:POV where any of those is not
    centred."""
    words = shows.split()
    if "fail" in words:
        return f"{controller_id}:fail"
    buttons, axes, pov = 0, [CENTRE] * len(AXES), POV_CENTRED
    for word in words:
        number = word.lstrip("abcdefghijklmnopqrstuvwxyz")
        letters = word[:len(word) - len(number)]
        value = int(number) if number.isdigit() else None
        if letters == "b" and value is not None and 1 <= value <= 32:
            buttons |= 1 << (value - 1)
        elif letters in AXES and len(letters) == 1 and value is not None and value <= 65535:
            axes[AXES.index(letters)] = value
        elif letters == "pov" and value is not None and value <= 65535:
            pov = value
        elif word == "low":
            axes[1] = 0
        elif word == "high":
            axes[1] = 65535
        else:
            raise ValueError(f"unknown controller input {word!r}")
    token = f"{controller_id}:{buttons:#x}:{axes[0]}:{axes[1]}"
    if axes[2:] != [CENTRE] * (len(AXES) - 2) or pov != POV_CENTRED:
        token += "".join(f":{value}" for value in axes[2:]) + f":{pov}"
    return token


def cycle_range(text):
    first, last = text.split("-")
    return int(first), int(last)


def joystick_script(scenario):
    lines = [f"devs {scenario.devs}", "present " + " ".join(map(str, scenario.present))]
    for phase in scenario.assignment:
        if isinstance(phase, Press):
            tokens = [controller_token(phase.id, phase.buttons)]
            tokens += [controller_token(i, b) for i, b in phase.also.items()]
            lines.append(f"phase {phase.id} {phase.samples} " + " ".join(tokens))
        else:
            # One full pass ends with the last id.
            lines.append(f"phase {scenario.devs - 1} {phase.passes}")
    for phase in scenario.learning:
        if phase.player == "both":
            lines.append(f"learn {scenario.player2} {phase.samples} "
                         + controller_token(scenario.player1, phase.shows) + " "
                         + controller_token(scenario.player2, phase.shows2))
        else:
            sampled = learning_ids(scenario, phase)[0]
            lines.append(f"learn {sampled} {phase.samples} "
                         + controller_token(sampled, phase.shows))
    for cycles, shows1, shows2, _ in scenario.timeline:
        first, last = cycle_range(cycles)
        tokens = [controller_token(scenario.player1, shows1)]
        if shows2:
            tokens.append(controller_token(scenario.player2, shows2))
        lines.append(f"cycles {first} {last} " + " ".join(tokens))
    for record, ranges in (("refuse", scenario.refused), ("nowindow", scenario.no_window)):
        for cycles in ranges:
            first, last = cycle_range(cycles)
            lines.append(f"{record} {first} {last}")
    if scenario.end == "pause":
        lines.append("key pause")
    elif isinstance(scenario.end, tuple):
        lines.append(f"key phase {len(scenario.assignment) + scenario.end[1]}")
    else:
        lines.append(f"key after {scenario.end}")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------
# What must come out.

def shift_jis(text):
    """The console bytes of a UTF-8 text: code page 932 by iconv, CRLF."""
    converted = subprocess.run(["iconv", "-f", "UTF-8", "-t", "CP932"], input=text.encode(),
                               capture_output=True, check=True).stdout
    return converted.replace(b"\n", b"\r\n")


def expected_flags(name, up):
    extended = KEYS[name][2]
    return 0x10 | (0x01 if extended else 0) | (0x80 if up else 0)


def expected_events(scenario):
    by_cycle = {}
    for cycles, _, _, events in scenario.timeline:
        for cycle, keys in events.items():
            if cycle in by_cycle:
                raise ValueError(f"{scenario.name}: events of cycle {cycle} given twice")
            by_cycle[cycle] = keys
    if scenario.at_end:
        by_cycle["end"] = scenario.at_end
    expected = []
    for cycle in sorted(by_cycle, key=lambda c: (c == "end", c if c != "end" else 0)):
        for word in by_cycle[cycle].split():
            name, up = word[1:], word[0] == "-"
            vk, scan, _ = KEYS[name]
            expected.append((cycle, vk, scan, expected_flags(name, up), 0))
    return expected


KEY_NAMES = {vk: name for name, (vk, _, _) in KEYS.items()}


def show_event(event):
    if event is None:
        return ""
    cycle, vk, scan, flags, extra = event
    name = KEY_NAMES.get(vk, f"vk{vk:#04x}")
    sign = "-" if flags & 0x80 else "+"
    where = "end" if cycle == "end" else f"c{cycle}"
    text = f"{where:>6} {sign}{name:<10} scan {scan:#04x} flags {flags:#04x}"
    return text + (f" extra {extra:#x}" if extra else "")


def side_by_side(expected, actual):
    """Both lists, aligned where they agree; "!!" marks the rows that differ."""
    lines = [f"      {'expected':<42} actual"]
    matcher = difflib.SequenceMatcher(a=expected, b=actual, autojunk=False)
    for tag, e1, e2, a1, a2 in matcher.get_opcodes():
        mark = "  " if tag == "equal" else "!!"
        for i in range(max(e2 - e1, a2 - a1)):
            e = expected[e1 + i] if e1 + i < e2 else None
            a = actual[a1 + i] if a1 + i < a2 else None
            lines.append(f"   {mark} {show_event(e):<42} {show_event(a)}")
    return "\n".join(lines)


def key_event_problems(scenario, run):
    """The key events the system saw in the run, each in its cycle, against
    those the scenario's timeline and end call for: one problem showing both
    side by side when they differ."""
    actual = [(e.cycle, e.vk, e.scan, e.flags, e.extra) for e in run.events]
    expected = expected_events(scenario)
    if actual != expected:
        return ["key events differ:\n" + side_by_side(expected, actual)]
    return []


def show_bytes(data):
    return data.decode("cp932", errors="backslashreplace").replace("\r\n", "\\r\\n\n")


# ---------------------------------------------------------------------------
# The checks of one run.

def check(scenario, run):
    problems = []

    def require(condition, text):
        if not condition:
            problems.append(text)

    if run.log_errors:
        problems += [f"scripted joystick: {e}" for e in run.log_errors]
    require(run.acp == (932 if scenario.japanese else 1252),
            f"the program ran with code page {run.acp}: the test's locale did not take")
    require(run.sleep_hooked, "the scripted joystick could not see the program's Sleep")

    require(run.status == 0, f"exit status {run.status}, expected 0")

    expected_output = shift_jis(scenario.output)
    if run.output != expected_output:
        at = next((i for i, (a, b) in enumerate(zip(run.output, expected_output)) if a != b),
                  min(len(run.output), len(expected_output)))
        problems.append(f"console output differs from byte {at}:\n--- expected\n"
                        f"{show_bytes(expected_output)}\n--- actual\n{show_bytes(run.output)}")

    # When each part of the output came: all the start-up text before the
    # start pause, an "Error" per failed sample in its cycle, what is told of
    # refused keys in its cycle, nothing else.
    error_line = shift_jis("Error\n")
    in_loop = len(error_line) * sum(scenario.errors.values()) \
        + sum(len(shift_jis(text)) for text in scenario.told.values()) \
        + len(shift_jis(scenario.after_pause))
    startup = expected_output[:len(expected_output) - in_loop]
    require(run.output_before_pause == startup,
            "not all of the start-up text came before the start pause:\n"
            f"{show_bytes(run.output_before_pause)}")
    for cycle in run.cycles:
        want = error_line * scenario.errors.get(cycle.number, 0) \
            + (shift_jis(scenario.told[cycle.number]) if cycle.number in scenario.told else b"")
        require(cycle.output == want,
                f"cycle {cycle.number} printed {show_bytes(cycle.output)!r}, expected {show_bytes(want)!r}")
    # Each text reaches the console as it is printed, also when the console
    # is a file or a pipe: a prompt held in a buffer is a prompt not shown.
    require(not run.buffered,
            f"output waited in the program's buffer {len(run.buffered)} times, first "
            f"{run.buffered[:1]} (bytes written, bytes printed)")
    require(run.output_after_loop == shift_jis(scenario.after_pause),
            f"printed after the loop: {show_bytes(run.output_after_loop)!r}")

    # The assignment and the learning went through every scripted phase,
    # then the 3 s pause.
    phases = len(scenario.assignment) + len(scenario.learning)
    require(run.phases_seen == phases,
            f"the start pause came after {run.phases_seen} of {phases} scripted phases "
            f"({len(scenario.assignment)} of the assignment, {len(scenario.learning)} of the "
            "learning)")
    require(run.pause_ms == [3000], f"start pause {run.pause_ms}, expected one Sleep(3000)")
    require(run.assignment_sleeps == [3] * scenario.scan_pauses,
            f"sleeps in the assignment {run.assignment_sleeps}, expected "
            f"{[3] * scenario.scan_pauses} (3 ms after each scan pass without a press)")

    problems += learning_problems(scenario, run)

    # Polling cycles: until the console key, each sampling the assigned ids
    # with a well-formed request and ending in the 1 ms paced sleep.
    if scenario.end == "pause":
        require(not run.cycles, f"{len(run.cycles)} cycles ran after a key typed in the pause")
        require(run.key_typed == ["pause"], f"console key typed at {run.key_typed}")
    elif isinstance(scenario.end, tuple):
        require(not run.cycles, f"{len(run.cycles)} cycles ran after a key typed while learning")
        require(run.key_typed == ["phase"], f"console key typed at {run.key_typed}")
    else:
        require(len(run.cycles) == scenario.end,
                f"{len(run.cycles)} cycles ran, expected {scenario.end} "
                "(the console key comes after that cycle)")
        require(run.key_typed == ["cycle"], f"console key typed at {run.key_typed}")
    ids = [scenario.player1] * 2 + ([scenario.player2] * 2 if scenario.player2 is not None else [])
    for cycle in run.cycles:
        sampled = [s.id for s in cycle.samples]
        require(sampled == ids, f"cycle {cycle.number} sampled ids {sampled}, expected {ids}")
        calls = [(kind, value) for kind, value, _ in cycle.calls]
        require(calls == [("begin", 1), ("sleep", 1), ("end", 1)],
                f"cycle {cycle.number} paced by {calls}, expected timeBeginPeriod(1), Sleep(1), "
                "timeEndPeriod(1)")
    bad = [s for c in run.cycles for s in c.samples] + run.assignment_samples \
        + run.learning_samples
    bad = [s for s in bad if (s.size, s.flags) != (52, 0xFF)]
    require(not bad, f"joyGetPosEx requests with dwSize/dwFlags other than 52/0xFF: "
                     f"{[(s.where, s.size, s.flags) for s in bad[:5]]}")

    problems += key_event_problems(scenario, run)
    problems += send_problems(run, scenario)
    return problems


def cycles_in(ranges):
    cycles = set()
    for text in ranges:
        first, last = cycle_range(text)
        cycles.update(range(first, last + 1))
    return cycles


def learning_ids(scenario, phase):
    """The ids a learning phase samples, in the order of each round."""
    if phase.player == "both":
        return [scenario.player1, scenario.player2]
    return [scenario.player2 if phase.player == 2 else scenario.player1]


def learning_problems(scenario, run):
    """spintap-any's layout learning: only the controller learned sampled
    (both, 1P first, at the question whether 2P is learned too), each sample
    or pair of samples followed by a 3 ms sleep, exactly as many as the
    scripted learning phases give, under the timer resolution raised to
    1 ms for each learning and for the question (from before its first
    sample to after its last); and what the program printed in answer to
    each phase, the start messages after the last one."""
    problems = []
    want = []
    for n, phase in enumerate(scenario.learning):
        asks = phase.player == "both" and (n == 0 or scenario.learning[n - 1].player != "both")
        if n == 0:
            want.append(("begin", 1))
        elif asks or phase.opens:
            want += [("end", 1), ("begin", 1)]
        want += ([("sample", i) for i in learning_ids(scenario, phase)] + [("sleep", 3)]) \
            * phase.samples
    if scenario.learning:
        want.append(("end", 1))
    if run.learning_calls != want:
        at = next((i for i, (a, b) in enumerate(zip(run.learning_calls, want)) if a != b),
                  min(len(run.learning_calls), len(want)))
        problems.append(f"the learning made {len(run.learning_calls)} calls, expected "
                        f"{len(want)} (each a sample of the ids of its phase and a Sleep(3), "
                        "under timeBeginPeriod(1) and timeEndPeriod(1)); "
                        f"from call {at}: {run.learning_calls[at:at + 4]}, "
                        f"expected {want[at:at + 4]}")
    firsts = {}
    for sample in run.learning_samples:
        firsts.setdefault(int(sample.where[1:]), sample.out)
    first_phase = len(scenario.assignment)
    begins = [firsts.get(first_phase + n) for n in range(len(scenario.learning))]
    ends = begins[1:] + [len(run.output_before_pause)]
    for n, (phase, begin, end) in enumerate(zip(scenario.learning, begins, ends)):
        if begin is None or end is None:
            problems.append(f"learning phase {n} ({phase.shows!r}) was never sampled")
            break
        says = phase.says + (STARTING if n == len(scenario.learning) - 1 else "")
        printed = run.output[begin:end]
        if printed != shift_jis(says):
            problems.append(f"in answer to learning phase {n} ({phase.samples} samples of "
                            f"{phase.shows!r}) the program printed {show_bytes(printed)!r}, "
                            f"expected {show_bytes(shift_jis(says))!r}")
    return problems


def send_problems(run, scenario):
    """Each key event went out in a SendInput of its own, and the system took
    it, but where the scenario has SendInput insert nothing; each cycle that
    sends looks at the window in front once, right after its first SendInput,
    owed releases and the final release included; a cycle that sends nothing
    looks only where the scenario says it owes releases."""
    refused_cycles = cycles_in(scenario.refused)
    problems = []
    unexpected = [s for s in run.sends
                  if s[:4] != ((1, 28, 0, 5) if int(s[4][1:]) in refused_cycles else (1, 28, 1, 0))]
    if unexpected:
        problems.append(f"SendInput calls other than one 28-byte event sent, or refused where "
                        f"scripted: {unexpected[:5]} (count, size, sent, error, cycle)")
    inserted = [s for s in run.sends if s[2] == 1]
    if len(inserted) != len(run.events):
        problems.append(f"{len(inserted)} events inserted by SendInput for {len(run.events)} key "
                        "events seen")
    # The calls of each cycle, the final release's last: a cycle ends with
    # its timeEndPeriod.
    cycles = [[]]
    for kind in run.call_order:
        if kind == "end":
            cycles.append([])
        else:
            cycles[-1].append(kind)
    for number, calls in enumerate(cycles, start=1):
        looks = calls.count("foreground")
        if "send" in calls:
            wrong = not (looks == 1 and calls.index("foreground") == calls.index("send") + 1)
        else:
            wrong = looks != (1 if number in scenario.idle_looks else 0)
        if wrong:
            where = "the final release" if number == len(cycles) else f"cycle {number}"
            problems.append(f"{where} made the calls {' '.join(calls) or 'none'}: expected one "
                            "look at the window in front, right after the first SendInput, or "
                            "in a cycle that owes releases and sends nothing")
    return problems


def foreground_figures(run):
    """The windows the program found in front, for the record."""
    windows = sorted({window for window, _ in run.foregrounds})
    return f", {len(run.foregrounds)} looks at the window in front: {' '.join(windows)}" \
        if windows else ""


def cycle_figures(run):
    """Polling cycles a second, for the record (not a pass/fail check)."""
    if len(run.cycles) < 2 or not run.qpc_frequency:
        return ""
    first = run.cycles[0].samples[0].qpc
    last = run.cycles[-1].samples[0].qpc
    rate = (len(run.cycles) - 1) * run.qpc_frequency / (last - first)
    return f", {len(run.cycles)} cycles at {rate:.0f}/s"


def check_exports():
    """The scripted winmm.dll must export all that the programs import from
    winmm, or Wine would not load the programs with it."""
    def table(path):
        return subprocess.run(["i686-w64-mingw32-objdump", "-p", path], capture_output=True,
                              text=True, check=True).stdout
    exports = set()
    dump = table(os.path.join(winerun.HARNESS, "winmm.dll"))
    in_names = False
    for line in dump.splitlines():
        if line.startswith("[Ordinal/Name Pointer] Table"):
            in_names = True
        elif in_names and line.strip().startswith("["):
            exports.add(line.split()[-1])
        elif in_names and not line.strip():
            in_names = False
    problems = []
    for program in PROGRAMS:
        dump = table(os.path.join(winerun.PROGRAMS, program + ".exe"))
        dll, imports = None, set()
        for line in dump.splitlines():
            if "DLL Name:" in line:
                dll = line.split()[-1].lower()
            elif dll == "winmm.dll" and line.startswith("\t") and len(line.split()) == 3:
                imports.add(line.split()[-1])
        missing = imports - exports
        if missing:
            problems.append(f"{program}.exe imports {sorted(missing)} from winmm, "
                            "which the scripted winmm.dll does not export")
    return problems


def run_all(title, tests):
    """Runs each (name, test), where test() gives the problems found and a
    text of figures for the record, winerun.jobs() of them side by side;
    prints a line per test in the order given, the problems of a failure, and
    a closing "N passed, N failed" line. Gives the exit status."""
    def timed(test):
        begun = time.monotonic()
        try:
            problems, figures = test()
        except winerun.WineRunError as error:
            problems, figures = [str(error)], ""
        return problems, figures, time.monotonic() - begun

    failed = 0
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=winerun.jobs()) as pool:
        runs = [(name, pool.submit(timed, test)) for name, test in tests]
        for name, run in runs:
            problems, figures, seconds = run.result()
            if problems:
                failed += 1
                print(f"FAIL {name} ({seconds:.1f} s{figures}); logs in "
                      f"{os.path.join(WORK, 'runs', name)}")
                for problem in problems:
                    print("  " + problem.replace("\n", "\n  "))
            else:
                print(f"ok   {name} ({seconds:.1f} s{figures})")
    print(f"{title} ({time.monotonic() - started:.0f} s):")
    print(f"{len(tests) - failed} passed, {failed} failed")
    return 1 if failed else 0


def run_scenario(scenario):
    run = winerun.run(scenario.name, scenario.program, scenario.args,
                      joystick_script(scenario), WORK, japanese=scenario.japanese)
    problems = check(scenario, run)
    winerun.remove_prefix(run)
    return problems, cycle_figures(run) + foreground_figures(run)


def unknown_names(names, known):
    """Tells of each of names that is not one of known, then lists the known
    ones, one a line, as they are to be typed; gives whether any was unknown."""
    unknown = [name for name in names if name not in known]
    for name in unknown:
        print(f"unknown test: {name}", file=sys.stderr)
    if unknown:
        print("the tests are:", file=sys.stderr)
        for name in known:
            print(f"  {name}", file=sys.stderr)
    return bool(unknown)


NAMES = [s.name for s in scenarios.SCENARIOS]


def main(names):
    if unknown_names(names, NAMES):
        return 2
    chosen = [s for s in scenarios.SCENARIOS if not names or s.name in names]
    problems = check_exports()
    if problems:
        print("\n".join(problems))
        return 1
    return run_all("Wine scenarios",
                   [(s.name, lambda s=s: run_scenario(s)) for s in chosen])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
