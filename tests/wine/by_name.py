"""Runs the end-to-end tests under Wine that are named, whichever file holds
them: scenarios (run_tests.py), ending tests (ending_tests.py) and console
text tests (console_tests.py), each by the name its line in a log shows.

  python3 tests/wine/by_name.py NAME...   (tests/wine/run NAME... builds first)

An unknown name gets the list of all the names, one a line, and status 2.
"""

import sys

import console_tests
import ending_tests
import run_tests

SUITES = [run_tests, ending_tests, console_tests]


def main(names):
    if not names or run_tests.unknown_names(
            names, [name for suite in SUITES for name in suite.NAMES]):
        return 2
    status = 0
    for suite in SUITES:
        chosen = [name for name in names if name in suite.NAMES]
        if chosen:
            status = max(status, suite.main(chosen))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
