"""Runs a Windows program of the project under Wine against the scripted joystick
and observes it: its console output, its exit status, the key events it injects,
and its polling cycles.

One run:
  0. one of a fixed number of places in a pool that runs in every process
     of the Wine tests at once (see run_slot), waited for;
  1. a Wine prefix of its own, hard-linked from a template (a prefix is over
     1 GB), with the registry files copied;
  2. the key observer (key_observer.exe, a low-level keyboard hook) started
     first, and waited for until it reports "ready";
  3. the program started in the foreground of a tmux pane of a tmux server of
     its own, since _kbhit needs a console, with the scripted winmm.dll beside
     it, its standard output redirected to a file, and its exit status written
     by the shell that started it;
  4. a bounded wait for that status, then `wineserver -k` for the run's prefix
     and the end of its own tmux server.

The scripted joystick logs every call with a QueryPerformanceCounter stamp,
and the observer stamps every key event from the same clock, so each event is
placed in the polling cycle that sent it (SendInput returns only after the
hook has run).
"""

import contextlib
import fcntl
import os
import shlex
import shutil
import subprocess
import sys
import time
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BUILD = os.path.join(ROOT, "build")
# The programs under test; another build of them may be named for a try.
PROGRAMS = os.environ.get("SPINTAP_WINE_PROGRAMS", os.path.join(BUILD, "win32"))
HARNESS = os.path.join(BUILD, "wine-harness")

# Bounds of every wait; a run of a few hundred cycles ends in about 5 s.
PREFIX_TIMEOUT = 300
OBSERVER_READY_TIMEOUT = 60
RUN_TIMEOUT = 90
CLEANUP_TIMEOUT = 30


class WineRunError(Exception):
    pass


def windows_path(path):
    """The path as a Wine program names it: Z: is the Unix root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wait_for(condition, timeout, what):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise WineRunError(f"gave up after {timeout} s waiting for {what}")
        time.sleep(0.02)


def base_environment():
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "TMUX", "TMUX_PANE")
           and not k.startswith(("LC_", "WINE"))}
    env["LANG"] = "C"
    env["LC_ALL"] = "C"
    env["WINEDEBUG"] = "-all"
    # Never offer to install Mono or Gecko: nothing here needs them.
    env["WINEDLLOVERRIDES"] = "mscoree,mshtml="
    return env


def wine_version():
    return subprocess.run(["wine", "--version"], capture_output=True, text=True,
                          check=True).stdout.strip()


def ensure_template():
    """A prefix made once and cloned for every run; remade when Wine changes."""
    template = os.path.join(BUILD, "wine-prefix-template")
    stamp = template + ".version"
    os.makedirs(BUILD, exist_ok=True)
    with open(template + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        version = wine_version()
        if os.path.isdir(template) and os.path.exists(stamp) \
                and open(stamp).read() == version:
            return template
        shutil.rmtree(template, ignore_errors=True)
        env = base_environment()
        env["WINEPREFIX"] = template
        try:
            subprocess.run(["wineboot", "-i"], env=env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=PREFIX_TIMEOUT, check=True)
            subprocess.run(["wineserver", "-w"], env=env, timeout=PREFIX_TIMEOUT, check=True)
        except (subprocess.SubprocessError, OSError) as error:
            shutil.rmtree(template, ignore_errors=True)
            raise WineRunError(f"could not make the Wine prefix template: {error}")
        with open(stamp, "w") as out:
            out.write(version)
        return template


def clone_prefix(template, prefix):
    subprocess.run(["cp", "-al", template, prefix], check=True)
    # Wine rewrites these in place of the template's: real copies. The lock
    # file names the template's server.
    for name in os.listdir(template):
        path = os.path.join(prefix, name)
        if os.path.isfile(path) and not os.path.islink(path):
            os.unlink(path)
            if name != "wineserver":
                shutil.copy2(os.path.join(template, name), path)


def ensure_japanese_locale():
    """ja_JP.UTF-8 built into the build tree, so that Wine runs the program
    with code page 932 and a full-width digit arrives as 0x82 0x54."""
    locales = os.path.join(BUILD, "locale")
    target = os.path.join(locales, "ja_JP.UTF-8")
    os.makedirs(locales, exist_ok=True)
    with open(locales + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.exists(os.path.join(target, "LC_CTYPE")):
            subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8", target], check=True,
                           stdout=subprocess.DEVNULL, timeout=120)
    return {"LOCPATH": locales, "LC_ALL": "ja_JP.UTF-8", "LANG": "ja_JP.UTF-8"}


def prepare():
    """The prefix template and the Japanese locale, made before the runs that
    share them start side by side."""
    ensure_template()
    ensure_japanese_locale()


def jobs():
    """How many runs go side by side: SPINTAP_WINE_JOBS (scripts/test --jobs
    sets it), or one for each processor."""
    return max(1, int(os.environ.get("SPINTAP_WINE_JOBS") or len(os.sched_getaffinity(0))))


@contextlib.contextmanager
def run_slot():
    """One of jobs() places, for one run: the Wine tests' processes (the
    scenarios, the ending and console tests, the binding's tests) may run at
    once, and together they start no more than that many runs at a time."""
    folder = os.path.join(BUILD, "wine-slots")
    os.makedirs(folder, exist_ok=True)
    while True:
        for n in range(jobs()):
            slot = open(os.path.join(folder, str(n)), "w")
            try:
                fcntl.flock(slot, fcntl.LOCK_EX | fcntl.LOCK_NB)
            except BlockingIOError:
                slot.close()
                continue
            try:
                yield
            finally:
                slot.close()
            return
        time.sleep(0.05)


# ---------------------------------------------------------------------------
# What the scripted joystick and the observer logged.

@dataclass
class Sample:
    qpc: int
    where: str     # "a<phase>" in the assignment, "l<phase>" in the layout
                   # learning, "c<cycle>" in the loop
    id: int
    result: int
    size: int
    flags: int
    buttons: int
    x: int
    y: int
    z: int
    r: int
    u: int
    v: int
    pov: int
    out: int


@dataclass
class Cycle:
    number: int
    samples: list = field(default_factory=list)
    calls: list = field(default_factory=list)      # ("begin", 1), ("sleep", 1), ("end", 1)
    events: list = field(default_factory=list)     # KeyEvent
    output: bytes = b""


@dataclass
class KeyEvent:
    qpc: int
    vk: int
    scan: int
    flags: int
    extra: int
    cycle: object = None     # cycle number, "end" after the loop, or "?..." elsewhere

    @property
    def up(self):
        return bool(self.flags & 0x80)


@dataclass
class Run:
    name: str
    program: str
    args: list
    status: object           # exit status, or None when it never came
    output: bytes
    acp: int
    qpc_frequency: int
    sleep_hooked: bool
    assignment_samples: list
    phases_seen: int         # phases (assignment and learning) the program went through
    pause_ms: list           # Sleeps of the start pause (normally [3000])
    assignment_sleeps: list  # the other Sleeps before the loop, in ms
    output_before_pause: bytes
    cycles: list             # Cycle, from 1
    events: list             # every KeyEvent, in order
    output_after_loop: bytes
    key_typed: list          # where the console key was typed: "pause", "cycle"
    buffered: list           # (written, printed): output found waiting in the program's buffer
    log_errors: list
    directory: str
    # (count, size, sent, error, where) per SendInput; where as the
    # foreground's: "c<cycle>", the final release's the cycle after the last
    sends: list = field(default_factory=list)
    foregrounds: list = field(default_factory=list)  # (window, where) per GetForegroundWindow
    # "send", "foreground" and "end" (a polling cycle's timeEndPeriod), in the
    # order the program made those calls.
    call_order: list = field(default_factory=list)
    learning_samples: list = field(default_factory=list)  # Sample, in the layout learning
    # From the layout learning's first call to the start pause, each call of
    # the program: ("sample", id), ("sleep", ms), ("devs",), ("begin", period)
    # or ("end", period) (timeBeginPeriod, timeEndPeriod).
    learning_calls: list = field(default_factory=list)

    def cycle(self, number):
        return self.cycles[number - 1]


def read_log(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="ascii", errors="replace") as log:
        return [line.split() for line in log if line.strip()]


def parse_run(name, program, args, rundir, status):
    with open(os.path.join(rundir, "out.bin"), "rb") as out:
        output = out.read()
    joy = read_log(os.path.join(rundir, "joystick.log"))
    keys = read_log(os.path.join(rundir, "keys.log"))

    acp = 0
    frequency = 0
    sleep_hooked = False
    errors = []
    assignment = []
    phases_seen = 0
    pause_ms = []
    assignment_sleeps = []
    out_at_pause = None
    cycles = {}
    marks = []          # (qpc, what), to place key events
    key_typed = []
    buffered = []
    sends = []
    foregrounds = []
    call_order = []
    learning = []
    learning_calls = []
    last_out = 0
    for record in joy:
        kind = record[0]
        if kind == "init":
            fields = dict(item.split("=") for item in record[2:])
            acp = int(fields["acp"])
            frequency = int(fields["qpc-frequency"])
            sleep_hooked = fields["sleep-hook"] == "1"
            if fields["script"] != "1":
                errors.append("the scripted joystick could not read its script")
        elif kind == "error":
            errors.append(" ".join(record[1:]))
        elif kind == "sample":
            sample = Sample(int(record[1]), record[2], *map(int, record[3:]))
            last_out = sample.out
            if sample.where.startswith("a"):
                assignment.append(sample)
                marks.append((sample.qpc, "assignment"))
            elif sample.where.startswith("l"):
                learning.append(sample)
                learning_calls.append(("sample", sample.id))
                marks.append((sample.qpc, "learning"))
            else:
                number = int(sample.where[1:])
                cycles.setdefault(number, Cycle(number)).samples.append(sample)
                marks.append((sample.qpc, number))
        elif kind == "pause":
            qpc, value, phases_seen, out = map(int, record[1:5])
            pause_ms.append(value)
            out_at_pause = last_out = out
            marks.append((qpc, "pause"))
        elif kind in ("begin", "sleep", "end"):
            qpc, value, number, out = map(int, record[1:5])
            if kind == "end" and number > 0:
                call_order.append(kind)
            last_out = out
            if number > 0:
                cycle = cycles.setdefault(number, Cycle(number))
                cycle.calls.append((kind, value, out))
                marks.append((qpc, f"?{kind} of cycle {number}" if kind != "end" else "after"))
            else:
                # Before the start pause only the learning raises and lowers
                # the timer resolution, from before its first sample on.
                if out_at_pause is None and (learning or kind != "sleep"):
                    learning_calls.append((kind, value) if kind == "sleep" else (kind, value))
                elif kind == "sleep":
                    assignment_sleeps.append(value)
                marks.append((qpc, f"?{kind} {value}"))
        elif kind == "devs":
            last_out = int(record[3])
            if learning and out_at_pause is None:
                learning_calls.append(("devs",))
        elif kind == "key":
            key_typed.append(record[2])
        elif kind == "buffered":
            buffered.append((int(record[2]), int(record[3])))
            marks.append((int(record[1]), "after"))
        elif kind == "send":
            sends.append(tuple(map(int, record[2:6])) + (record[6],))
            call_order.append(kind)
        elif kind == "foreground":
            foregrounds.append((record[2], record[3]))
            call_order.append(kind)

    # The polling loop ends when a cycle's sleep is over and a key waits; what
    # comes after the last cycle's end is ReleaseHeldKeys.
    ordered = [cycles[n] for n in sorted(cycles)]
    if [c.number for c in ordered] != list(range(1, len(ordered) + 1)):
        errors.append(f"cycles logged out of order: {[c.number for c in ordered]}")

    events = []
    for record in keys:
        if record[0] == "key":
            events.append(KeyEvent(int(record[1]), int(record[2]), int(record[3]),
                                   int(record[4], 16), int(record[5], 16)))
    marks.sort()
    last_cycle = ordered[-1].number if ordered else 0
    for event in events:
        before = [what for qpc, what in marks if qpc < event.qpc]
        where = before[-1] if before else "?before the program"
        if where == "after":
            # After a cycle's end: ReleaseHeldKeys if that was the last cycle.
            ends = [what for qpc, what in marks if qpc < event.qpc and isinstance(what, int)]
            where = "end" if ends and ends[-1] == last_cycle else "?between cycles"
        elif isinstance(where, str):
            where = "?" + where.lstrip("?")
        event.cycle = where
        if isinstance(where, int):
            cycles[where].events.append(event)

    # Console output by segment: up to the start pause; each cycle from the
    # previous cycle's end (or the pause) to its own end; after the loop.
    start = out_at_pause if out_at_pause is not None else last_out
    previous = start
    for cycle in ordered:
        ends = [out for kind, _, out in cycle.calls if kind == "end"]
        end = ends[-1] if ends else previous
        cycle.output = output[previous:end]
        previous = end
    return Run(name=name, program=program, args=args, status=status, output=output,
               acp=acp, qpc_frequency=frequency, sleep_hooked=sleep_hooked, assignment_samples=assignment,
               phases_seen=phases_seen, pause_ms=pause_ms, assignment_sleeps=assignment_sleeps,
               output_before_pause=output[:start], cycles=ordered, events=events,
               output_after_loop=output[previous:], key_typed=key_typed, buffered=buffered,
               log_errors=errors, directory=rundir, sends=sends, foregrounds=foregrounds,
               call_order=call_order, learning_samples=learning, learning_calls=learning_calls)


# ---------------------------------------------------------------------------
# One run.

def run(name, program, args, script, work, japanese=False, scripted=True, locale=None,
        console=False):
    """Runs build/win32/<program>.exe with args against the joystick script
    (the text of a script for scripted_winmm.dll) and gives a Run.
    locale: LC_ALL for the program in place of C (japanese: ja_JP.UTF-8).
    console: the program's standard output is the pane itself rather than a
    file; what the pane shows when it has ended is kept in pane.txt, and the
    Run's output is empty."""
    with run_slot():
        return run_alone(name, program, args, script, work, japanese, scripted, locale, console)


def run_alone(name, program, args, script, work, japanese=False, scripted=True, locale=None,
              console=False):
    """run() in a place of the pool taken already."""
    template = ensure_template()
    rundir = os.path.join(work, "runs", name)
    shutil.rmtree(rundir, ignore_errors=True)
    os.makedirs(rundir)
    prefix = os.path.join(rundir, "prefix")
    clone_prefix(template, prefix)

    bindir = os.path.join(rundir, "program")
    observerdir = os.path.join(rundir, "observer")
    os.makedirs(bindir)
    os.makedirs(observerdir)
    exe = os.path.join(bindir, program + ".exe")
    shutil.copy2(os.path.join(PROGRAMS, program + ".exe"), exe)
    if scripted:
        shutil.copy2(os.path.join(HARNESS, "winmm.dll"), bindir)
    shutil.copy2(os.path.join(HARNESS, "key_observer.exe"), observerdir)
    with open(os.path.join(rundir, "joystick.script"), "w") as out:
        out.write(script)

    env = base_environment()
    env["WINEPREFIX"] = prefix
    program_env = dict(env)
    if japanese:
        program_env.update(ensure_japanese_locale())
    elif locale:
        program_env.update({"LC_ALL": locale, "LANG": locale})
    program_env["WINEDLLOVERRIDES"] = "mscoree,mshtml=;winmm=n,b"
    program_env["SPINTAP_JOYSTICK_SCRIPT"] = windows_path(os.path.join(rundir, "joystick.script"))
    program_env["SPINTAP_JOYSTICK_LOG"] = windows_path(os.path.join(rundir, "joystick.log"))

    keys_log = os.path.join(rundir, "keys.log")
    status_file = os.path.join(rundir, "status")
    socket = f"spintap-wine-{os.getpid()}-{name}"
    observer = None
    status = None
    try:
        with open(os.path.join(rundir, "observer.out"), "wb") as observer_out:
            observer = subprocess.Popen(
                ["wine", os.path.join(observerdir, "key_observer.exe"), windows_path(keys_log)],
                env=env, stdin=subprocess.DEVNULL, stdout=observer_out, stderr=subprocess.STDOUT)

        def ready():
            if observer.poll() is not None:
                raise WineRunError(f"the key observer ended early; see {rundir}/observer.out")
            return os.path.exists(keys_log) and open(keys_log).read().startswith("ready")
        wait_for(ready, OBSERVER_READY_TIMEOUT, "the key observer")

        # The shell in the pane runs the program in its foreground, with the
        # pane as its console input, and writes its exit status.
        wrapper = os.path.join(rundir, "run.sh")
        with open(wrapper, "w") as out:
            out.write("".join(f"export {k}={shlex.quote(v)}\n" for k, v in program_env.items()))
            out.write(f"cd {shlex.quote(bindir)}\n")
            # Ctrl+C typed into the pane signals the shell too: without a trap
            # (a no-op one, which the program does not inherit) it would die
            # before writing the status.
            out.write("trap : INT\n")
            command = " ".join(shlex.quote(a) for a in ["wine", exe] + list(args))
            if console:
                out.write(": > ../out.bin\n")
                out.write(f"{command} 2> ../err.txt\n")
            else:
                out.write(f"{command} > ../out.bin 2> ../err.txt\n")
            out.write("echo $? > ../status.new && mv ../status.new ../status\n")
            if console:
                # The pane stays, to be read, until its server ends.
                out.write("exec sleep 3600\n")
        subprocess.run(["tmux", "-L", socket, "-f", "/dev/null", "new-session", "-d", "-s", name,
                        "-x", "160", "-y", "50", "sh " + shlex.quote(wrapper)],
                       env=env, check=True, timeout=CLEANUP_TIMEOUT)
        try:
            wait_for(lambda: os.path.exists(status_file), RUN_TIMEOUT, f"{program}.exe to exit")
            status = int(open(status_file).read().strip())
            if console:
                # -u: the pane's characters as UTF-8 whatever this locale;
                # -S -: from the first line, also what has scrolled away.
                pane = subprocess.run(["tmux", "-u", "-L", socket, "capture-pane", "-p", "-S", "-",
                                       "-t", name],
                                      env=env, capture_output=True, check=True,
                                      timeout=CLEANUP_TIMEOUT).stdout
                with open(os.path.join(rundir, "pane.txt"), "wb") as out:
                    out.write(pane)
        except WineRunError as error:
            tail = read_log(os.path.join(rundir, "joystick.log"))[-5:]
            raise WineRunError(f"{name}: {error}; the scripted joystick's last records: "
                               f"{[' '.join(r) for r in tail]} (in {rundir})")
    finally:
        subprocess.run(["wineserver", "-k"], env=env, timeout=CLEANUP_TIMEOUT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["tmux", "-L", socket, "kill-server"], env=env, timeout=CLEANUP_TIMEOUT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if observer is not None:
            try:
                observer.wait(timeout=CLEANUP_TIMEOUT)
            except subprocess.TimeoutExpired:
                observer.kill()
                observer.wait()
    return parse_run(name, program, list(args), rundir, status)


def remove_prefix(run_result):
    """A finished run's prefix is only hard links and copies: drop it."""
    shutil.rmtree(os.path.join(run_result.directory, "prefix"), ignore_errors=True)


if __name__ == "__main__":
    # python3 tests/wine/winerun.py prepare: what the runs share, made once.
    if sys.argv[1:] != ["prepare"]:
        sys.exit("usage: python3 tests/wine/winerun.py prepare")
    prepare()
