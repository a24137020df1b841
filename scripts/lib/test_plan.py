"""The plan that scripts/test runs: the builds, then every layer of tests, side
by side where nothing one does can disturb another.

  python3 scripts/lib/test_plan.py [--jobs N]   (scripts/test installs first)
  python3 scripts/lib/test_plan.py --help

A step starts once the steps it waits for have ended; with --jobs 1 they run
one at a time in the order steps() lists them, the layers in their order and
each build just before the first layer that needs it. Wider, the builds go
first, at once; then the unit and sanitizer layers, the release layer and the
fuzzers (alongside from 8 jobs on, each on a processor of its own; with
fewer, after everything else, as many at a time as there are jobs, up to
four); the Wine layers wait for the release layer, whose clean builds remake
the programs they run, and share a pool of runs (tests/wine/winerun.py).
Each step's whole output goes to its log in build/test-logs/; the screen gets
one line per step as it ends, the first failing lines of a failed one, and
the closing line "all: N passed, M failed".
"""

import os
import queue
import re
import subprocess
import sys
import threading
import time
from dataclasses import dataclass, field

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LOGS = os.path.join("build", "test-logs")
# From this many jobs on, the four fuzzers run beside the rest, a core each.
FUZZERS_ALONGSIDE = 8
FUZZERS = 4
# A failed step's lines shown on screen.
SHOWN = 12


@dataclass
class Step:
    title: str
    alone: str                # how to run it by itself
    commands: list            # argument lists run in turn, or a function of the log
    needs: tuple = ()         # titles of steps that must have passed first
    after: tuple = ()         # titles of steps that must have ended first
    layer: bool = True        # counted in the sums; a build is not
    fuzzer: bool = False
    env: dict = field(default_factory=dict)


def system_headers(log):
    """Only the platform directory may reach the operating system's headers."""
    found = subprocess.run(["grep", "-rnE", r"#include *<(windows|mmsystem|conio)\.h>", "core",
                            "combo", "any", "programs", "--include=*.cpp", "--include=*.h"],
                           capture_output=True, text=True).stdout.splitlines()
    outside = [line for line in found if not line.startswith("core/platform/")]
    for line in outside:
        log.write(line + "\n")
    if outside:
        log.write("test: the lines above include system headers outside core/platform/\n")
        return 1
    log.write("no system header outside core/platform/\n")
    return 0


def formatting(log):
    """The project's C++ files as its .clang-format lays them out."""
    files = subprocess.run(["git", "ls-files", "*.cpp", "*.h"], capture_output=True, text=True,
                           check=True).stdout.split()
    done = subprocess.run(["clang-format", "--dry-run", "-Werror", *files], stdout=log,
                          stderr=subprocess.STDOUT)
    if done.returncode != 0:
        log.write("test: the files above differ from .clang-format "
                  "(clang-format -i FILE... lays them out)\n")
        return 1
    log.write(f"{len(files)} files as .clang-format lays them out\n")
    return 0


NATIVE = "build: native, for the unit tests"
SANITIZED = "build: the unit tests under ASan and UBSan"
FUZZ = "build: the fuzz targets"
WINDOWS = "build: the Windows programs, the Wine harness, the binding's tests, dist/"
WINE = "build: the Wine prefix template and the Japanese locale"
RELEASE = "Windows programs and the release check"
UNIT = "build/native/tests/spintap_unit_tests"
SANITIZED_UNIT = "build/sanitize/tests/spintap_unit_tests"
AS_ANY = {"SPINTAP_TEST_PROGRAM": "spintap-any"}


def fuzzing(title, target, seconds):
    return Step(f"fuzzing {title} ({seconds} s)", f"tests/fuzz/run {target} {seconds}",
                [["tests/fuzz/run", target, str(seconds)]], needs=(FUZZ,), fuzzer=True)


def wine(title, alone, script):
    return Step(title, alone, [["python3", script]], needs=(WINDOWS, WINE), after=(RELEASE,))


def steps(jobs):
    """Every step, in the order --jobs 1 runs them: the layers as they always
    ran, each build just before the first layer that needs it."""
    # On few processors the builds the release layer waits for go first, and
    # the Wine runs that follow it, which mostly sleep, overlap the rest.
    later = (NATIVE, WINDOWS) if 1 < jobs < FUZZERS_ALONGSIDE else ()
    return [
        Step("system headers only in core/platform/", "(a check of this script's own)",
             system_headers),
        Step("C++ files as .clang-format lays them out",
             "scripts/install-deps test && git ls-files '*.cpp' '*.h' "
             "| xargs clang-format --dry-run -Werror", formatting),
        Step(NATIVE, "tests/unit/run --build", [["tests/unit/run", "--build"]], layer=False),
        Step("unit tests", "tests/unit/run [NAME...]",
             [["ctest", "--test-dir", "build/native", "--output-on-failure", "-j", str(jobs)]],
             needs=(NATIVE,)),
        # ctest gives each test a process of its own; here they all share one,
        # so that a state one test leaves behind fails another: once as the
        # tests name the programs, once with spintap and spintap-analog run as
        # spintap-any (ctest runs both, the second named "spintap-any:...").
        Step("unit tests in one process", "tests/unit/run --one-process [NAME...]", [[UNIT]],
             needs=(NATIVE,)),
        Step("unit tests in one process as spintap-any",
             "SPINTAP_TEST_PROGRAM=spintap-any tests/unit/run --one-process [NAME...]", [[UNIT]],
             needs=(NATIVE,), env=AS_ANY),
        Step(SANITIZED, "tests/unit/run --sanitize --build",
             [["tests/unit/run", "--sanitize", "--build"]], after=later, layer=False),
        # All in one process, both ways: ctest's run above checks each test on
        # its own.
        Step("unit tests under AddressSanitizer and UndefinedBehaviorSanitizer",
             "tests/unit/run --sanitize [NAME...]",
             [[SANITIZED_UNIT], ["env", "SPINTAP_TEST_PROGRAM=spintap-any", SANITIZED_UNIT]],
             needs=(SANITIZED,)),
        # libFuzzer from the target's seeds; what it finds goes to build/fuzz/.
        Step(FUZZ, "tests/fuzz/run --build", [["tests/fuzz/run", "--build"]], after=later,
             layer=False),
        fuzzing("the command line", "arguments_fuzz", 60),
        fuzzing("the analog turntable", "analog_turntable_fuzz", 30),
        fuzzing("the layout code", "layout_code_fuzz", 30),
        fuzzing("the learned layout and its conversion", "learned_loop_fuzz", 30),
        Step(WINDOWS, "scripts/build --windows", [["scripts/build", "--windows"]], layer=False),
        # What a player downloads, and a build that cannot poison itself: the
        # build without the cross toolchain, which must change nothing in the
        # folders scripts/build writes (so they are built before it starts),
        # folders an earlier configure left, then the Windows programs again
        # and a second build from a clean folder, which must give the same
        # bytes; checksums, zip and guides.
        Step(RELEASE, "tests/release/run", [["python3", "tests/release/run_tests.py"]],
             after=(NATIVE, WINDOWS)),
        Step(WINE, "python3 tests/wine/winerun.py prepare",
             [["python3", "tests/wine/winerun.py", "prepare"]], layer=False),
        # The binding against recording fakes of the calls it makes, and
        # against the real system.
        wine("Windows binding under Wine", "tests/windows/run [NAME...]",
             "tests/windows/run_tests.py"),
        # The real programs against a scripted joystick, with the keys they
        # inject observed as the system sees them.
        wine("Wine scenarios", "tests/wine/run [NAME...]", "tests/wine/run_tests.py"),
        # Ctrl+C, Ctrl+Break and the window's close; a controller unplugged
        # for long.
        wine("Wine ending tests", "tests/wine/run [NAME...]", "tests/wine/ending_tests.py"),
        # The texts on a console under a UTF-8 locale that is not Japanese,
        # and in a file.
        wine("Wine console text tests", "tests/wine/run [NAME...]",
             "tests/wine/console_tests.py"),
    ]


def counts(text):
    """A layer's counts from its output: the last ctest summary (less the
    tests it lists as skipped) or "N passed, M failed" line, else the sums
    of its GoogleTest summaries; None when it gave none."""
    found = None
    skipped = 0
    passed = failed = 0
    gtest = False
    for line in text.splitlines():
        ctest = re.fullmatch(r"\d+% tests passed, (\d+) tests? failed out of (\d+)", line)
        if ctest:
            failed_here, total = int(ctest[1]), int(ctest[2])
            found, skipped = [total - failed_here, failed_here], 0
        elif found is not None and re.fullmatch(r"\t *\d+ - .* \(Skipped\)", line):
            skipped += 1
            found[0] -= 1
        summary = re.search(r"(?:^|: )(\d+) passed, (\d+) failed$", line)
        if summary:
            found = [int(summary[1]), int(summary[2])]
        gtest_passed = re.match(r"\[  PASSED  \] (\d+) tests?\.", line)
        gtest_failed = re.match(r"\[  FAILED  \] (\d+) tests?, listed below:", line)
        if gtest_passed:
            passed += int(gtest_passed[1])
            gtest = True
        if gtest_failed:
            failed += int(gtest_failed[1])
            gtest = True
    if found is not None:
        return tuple(found)
    return (passed, failed) if gtest else None


# Lines that tell of a failure: first those that tell what failed (an
# assertion, a sanitizer's report, a test's FAIL line), then any other.
FAILING = [re.compile(r"^(FAIL\b|.*: Failure$|==\d+== ?ERROR|.*runtime error:)"),
           re.compile(r"^(\[  FAILED  \]|.*\*\*\*(Failed|Exception|Timeout)|.*\berror\b"
                      r"|Error running|.*not found|fuzz: |test: )")]


# Lines that tell of what passed, where a failure's lines end.
PASSING = re.compile(r"^(ok\b|\[       OK \]|\[ RUN      \]|\[----------\]|.*\.\.\.   Passed)")


def failing_lines(text):
    """The first lines that tell of a failure, up to the next one that tells
    of a pass; or the output's end."""
    lines = text.splitlines()
    if len(lines) <= SHOWN:
        return lines
    first = None
    for failing in FAILING:
        first = next((n for n, line in enumerate(lines) if failing.match(line)), None)
        if first is not None:
            break
    if first is None:
        return lines[-SHOWN:]
    shown = [lines[first]]
    for line in lines[first + 1:first + SHOWN]:
        if PASSING.match(line):
            break
        shown.append(line)
    return shown


@dataclass
class Outcome:
    status: int
    seconds: float
    text: str


def run_step(step, log_path, env, cores):
    """Runs the step's commands on those processors, its output to its log."""
    began = time.monotonic()
    status = 0
    with open(log_path, "w") as log:
        try:
            if callable(step.commands):
                status = step.commands(log)
            else:
                for command in step.commands:
                    log.flush()
                    done = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=log,
                                          stderr=subprocess.STDOUT, env=dict(env, **step.env),
                                          preexec_fn=lambda: os.sched_setaffinity(0, cores))
                    status = status or done.returncode
        except (OSError, subprocess.SubprocessError) as error:
            log.write(f"test: {error}\n")
            status = 1
    with open(log_path, errors="replace") as log:
        text = log.read()
    return Outcome(status, time.monotonic() - began, text)


def usage(out):
    out.write("""usage: scripts/test [--jobs N]

Installs what is missing (scripts/install-deps test), builds, and runs every
layer of tests below: N of them side by side (N is the number of processors
unless given; --jobs 1 runs them one after another). A layer that fails does
not stop the others (one that needs a build that failed is not run and counts
as failed). The last line sums up all of them, "all: N passed, M failed",
where a layer without counts of its own counts as one; the exit status is 1
when anything failed. The output of each step is kept in build/test-logs/.

The steps, and how to run each alone (NAME: a test as its line in the layer's
log names it; an unknown name gets the list of names):
""")
    for step in steps(1):
        out.write(f"  {step.title}\n      {step.alone}\n")
    out.write("\ntests/README.md tells what each layer covers and what it cannot show.\n")


class Plan:
    """The steps of one run, which of them have ended, and the sums."""

    def __init__(self, jobs):
        self.steps = steps(jobs)
        self.jobs = jobs
        self.alongside = jobs >= FUZZERS_ALONGSIDE
        self.fuzz_width = FUZZERS if self.alongside else min(jobs, FUZZERS)
        # Beside the rest, each fuzzer has a processor of its own, which
        # nothing else of this run uses: its executions as when it runs
        # alone. The Wine runs' pool is what the fuzzers leave; below that,
        # two runs for each job, since a run sleeps through most of its 5 s
        # (the start pause).
        processors = sorted(os.sched_getaffinity(0))
        self.fuzz_cores = processors[-FUZZERS:] if self.alongside and len(processors) > FUZZERS \
            else []
        self.rest_cores = set(processors) - set(self.fuzz_cores)
        if self.alongside:
            wine_jobs = jobs - FUZZERS
        else:
            wine_jobs = 1 if jobs == 1 else 2 * jobs
        self.env = dict(os.environ, PYTHONUNBUFFERED="1", SPINTAP_WINE_JOBS=str(wine_jobs))
        self.logs = {step.title: os.path.join(
            LOGS, f"{n:02d}-" + re.sub(r"[^a-zA-Z0-9]+", "-", step.title).strip("-") + ".log")
            for n, step in enumerate(self.steps, start=1)}
        self.waiting = list(self.steps)
        self.running = set()
        self.outcomes = {}
        self.ended = queue.Queue()
        self.passed = self.failed = 0
        self.failures = []

    def ready(self, step):
        if self.jobs == 1:
            return not self.running and step is self.waiting[0]
        if not all(title in self.outcomes for title in step.needs + step.after):
            return False
        if not step.fuzzer:
            return True
        fuzzing = sum(1 for s in self.steps if s.fuzzer and s.title in self.running)
        rest = [s for s in self.steps if not s.fuzzer and s.title not in self.outcomes]
        return fuzzing < self.fuzz_width and (self.alongside or not rest)

    def start(self, step):
        self.running.add(step.title)
        cores = {self.fuzz_cores.pop()} if step.fuzzer and self.fuzz_cores else self.rest_cores

        def run():
            self.ended.put((step, cores, run_step(step, self.logs[step.title], self.env, cores)))
        threading.Thread(target=run, daemon=True).start()

    def end(self, step, outcome, note=""):
        """Adds a step's counts to the sums and prints its line."""
        self.outcomes[step.title] = outcome
        counted = counts(outcome.text) if step.layer else None
        if counted is None:
            p, f = int(outcome.status == 0), int(outcome.status != 0)
        else:
            p, f = counted
            if outcome.status != 0 and f == 0:
                f = 1
        figures = ""
        if step.layer:
            self.passed += p
            figures = f"{p} passed, {f} failed, "
        self.failed += f
        runs = re.findall(r"^Done (\d+) runs in", outcome.text, re.M)
        if runs:
            figures += f"{runs[-1]} runs, "
        print(f"{'FAIL' if f else 'ok  '} {step.title}: {figures}{outcome.seconds:.0f} s{note}",
              flush=True)
        if f:
            for line in failing_lines(outcome.text):
                print(f"       {line}")
            print(f"       (all of it in {self.logs[step.title]})", flush=True)
            self.failures.append(f"{step.title}: {f} failed (output in {self.logs[step.title]})")

    def run(self):
        while self.waiting or self.running:
            for step in list(self.waiting):
                if not self.ready(step):
                    continue
                self.waiting.remove(step)
                broken = [title for title in step.needs if self.outcomes[title].status != 0]
                if broken:
                    outcome = Outcome(1, 0, f"not run: {broken[0]} failed\n")
                    with open(self.logs[step.title], "w") as log:
                        log.write(outcome.text)
                    self.end(step, outcome, f" (not run: {broken[0]} failed)")
                else:
                    self.start(step)
            if not self.running:
                if self.waiting:
                    raise RuntimeError(f"nothing can start: {[s.title for s in self.waiting]}")
                continue
            step, cores, outcome = self.ended.get()
            self.running.discard(step.title)
            if step.fuzzer and cores is not self.rest_cores:
                self.fuzz_cores.extend(cores)
            self.end(step, outcome)


def main(arguments):
    jobs = len(os.sched_getaffinity(0))
    if arguments in (["-h"], ["--help"]):
        usage(sys.stdout)
        return 0
    if len(arguments) == 2 and arguments[0] == "--jobs" and re.fullmatch(r"[1-9]\d*", arguments[1]):
        jobs = int(arguments[1])
    elif arguments:
        print(f"test: unknown arguments {' '.join(arguments)!r}", file=sys.stderr)
        usage(sys.stderr)
        return 2
    os.chdir(ROOT)
    subprocess.run(["rm", "-rf", LOGS], check=True)
    os.makedirs(LOGS)
    began = time.monotonic()
    plan = Plan(jobs)
    print(f"== {len(plan.steps)} steps, {jobs} side by side "
          f"({len(os.sched_getaffinity(0))} processors)", flush=True)
    plan.run()
    if plan.failures:
        print("== failed")
        for line in plan.failures:
            print(f"  {line}")
    print(f"== {time.monotonic() - began:.0f} s in all, {jobs} side by side")
    print(f"all: {plan.passed} passed, {plan.failed} failed")
    return 1 if plan.failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
