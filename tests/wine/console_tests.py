"""End-to-end tests under Wine of the program's text on a console.

  python3 tests/wine/console_tests.py [NAME...]

The same run twice under a UTF-8 locale that is not Japanese (C.UTF-8): once
with standard output on the console of a tmux pane, where the pane must show
the Japanese texts as they read, and once with it in a file, which must get
the very Shift-JIS bytes (CRLF) that it gets under any locale. So for the
start-up of spintap and for spintap-any's layout learning. Needs what
tests/wine/run_tests.py needs.
"""

import os
import sys
from dataclasses import replace

import run_tests
import winerun
from ending_tests import HELD
from run_tests import show_bytes
from scenarios import KEY_WHILE_LEARNING

WORK = run_tests.WORK
LOCALE = "C.UTF-8"

# Both controllers assigned, the start pause, then a console key ends the
# run before any cycle: the whole start-up text, Japanese and not.
START_UP = replace(HELD, name="console-text", timeline=[], at_end="", end="pause")

# spintap-any learning a layout (every input but key 1 left out), then the
# pause and a console key: its prompts and the next start's command line.
LEARNING = replace(KEY_WHILE_LEARNING, name="console-text-learning", end="pause")


def pane_lines(text):
    """Lines as a pane shows them: trailing blanks cut, trailing empty lines gone."""
    lines = [line.rstrip() for line in text.split("\n")]
    while lines and not lines[-1]:
        lines.pop()
    return lines


def check_pane(scenario, run):
    problems = [f"scripted joystick: {e}" for e in run.log_errors]
    if run.status != 0:
        problems.append(f"exit status {run.status}, expected 0")
    if run.key_typed != ["pause"]:
        problems.append(f"console key typed at {run.key_typed}")
    with open(os.path.join(run.directory, "pane.txt"), "rb") as pane:
        shown = pane_lines(pane.read().decode("utf-8", errors="backslashreplace"))
    expected = pane_lines(scenario.output)
    if shown != expected:
        problems.append("the pane shows:\n" + "\n".join(shown) + "\n--- expected:\n"
                        + "\n".join(expected))
    if run.output:
        problems.append(f"the output file got {show_bytes(run.output)!r}")
    return problems


def run_test(name, scenario, console):
    run = winerun.run(name, scenario.program, scenario.args, run_tests.joystick_script(scenario),
                      WORK, locale=LOCALE, console=console)
    # In a file, under C.UTF-8 the program runs with the same code page as
    # under C.
    problems = check_pane(scenario, run) if console else run_tests.check(scenario, run)
    winerun.remove_prefix(run)
    return problems, ""


TESTS = [(scenario.name + where, scenario, console)
         for scenario in (START_UP, LEARNING)
         for where, console in (("-on-a-console", True), ("-in-a-file", False))]
NAMES = [n for n, _, _ in TESTS]


def main(names):
    if run_tests.unknown_names(names, NAMES):
        return 2
    chosen = [(n, s, c) for n, s, c in TESTS if not names or n in names]
    return run_tests.run_all(f"Wine console text tests ({LOCALE})",
                             [(n, lambda n=n, s=s, c=c: run_test(n, s, c))
                              for n, s, c in chosen])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
