"""The real spintap.exe under Wine with the scripted joystick, timed.

  python3 bench/wine/measure.py OUTDIR

One run of the Wine harness (tests/wine/winerun.py): 1P alone, delay 0, a
warm-up, then MEASURED polling cycles in which one input is pressed for five
cycles and let go for five, a different input each time, so that something
changes every five cycles. From the harness's logs, whose stamps all come from
the one QueryPerformanceCounter clock of the Wine processes:

  cycle length   from the first sample of a cycle to the first of the next
  latency        from the start of the first sample that shows a change to
                 the key event for it in the observer's low-level hook
  CPU time       of each process of the run's Wine prefix, read from /proc
                 while the measured cycles run

Writes OUTDIR/cycle_ms.dat and OUTDIR/latency_ms.dat (one value a line, for
the plot) and OUTDIR/summary.txt (one "name value" a line, for the table).
Needs build/win32 and build/wine-harness (scripts/bench builds both).
"""

import bisect
import os
import re
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "wine"))

import winerun  # noqa: E402

WORK = os.path.join(winerun.BUILD, "bench-wine")
CENTRE = 32767

WARM_UP = 40          # cycles before the measured ones; the first key event
FIRST_PRESS = 21      # of a process is slow under Wine, so it comes here
MEASURED = 10_000     # cycles measured, from WARM_UP + 1
PERIOD = 10           # an input is held for PERIOD / 2 cycles, then let go
LAST = WARM_UP + MEASURED

# What the 1P controller shows while "pressed", in turn: buttons, x, y. Each
# press and each release gives one key event.
INPUTS = [
    (0x0008, CENTRE, CENTRE),   # button 4: Z
    (0, CENTRE, 0),             # turntable low: Q
    (0x0200, CENTRE, CENTRE),   # button 10: Enter, an extended key
    (0, CENTRE, 65535),         # turntable high: W
    (0, 0, CENTRE),             # X axis at 0: V
    (0x0100, CENTRE, CENTRE),   # button 9: Backspace
]


def joystick_script():
    lines = [
        "devs 1",
        "present 0",
        # Assignment: button 4 for three samples, then nothing pressed.
        f"phase 0 3 0:0x8:{CENTRE}:{CENTRE}",
        "phase 0 2",
    ]

    def hold(first, n):
        buttons, x, y = INPUTS[n % len(INPUTS)]
        lines.append(f"cycles {first} {first + PERIOD // 2 - 1} 0:{buttons:#x}:{x}:{y}")

    hold(FIRST_PRESS, 0)
    for n, first in enumerate(range(WARM_UP + 1, LAST + 1, PERIOD)):
        hold(first, n)
    lines.append(f"key after {LAST}")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------
# CPU time of the run's Wine processes, from /proc.

CLOCK_TICK = os.sysconf("SC_CLK_TCK")
CYCLE_IN_LOG = re.compile(rb"^(?:sample \d+ c(\d+) |(?:begin|sleep|end) \d+ \d+ (\d+) )")


def prefix_processes(prefix):
    """pid: (name, CPU seconds) of every process whose WINEPREFIX is prefix."""
    wanted = b"WINEPREFIX=" + os.fsencode(prefix) + b"\0"
    found = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                if wanted not in f.read() + b"\0":
                    continue
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                command = f.read().split(b"\0")[0].decode(errors="replace")
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        name = re.split(r"[\\/]", command)[-1].lower()
        found[int(pid)] = (name, (int(fields[11]) + int(fields[12])) / CLOCK_TICK)
    return found


def current_cycle(log):
    """The polling cycle the joystick log has reached, 0 before the loop."""
    try:
        with open(log, "rb") as f:
            f.seek(0, os.SEEK_END)
            f.seek(max(0, f.tell() - 1024))
            lines = f.read().splitlines()[1:-1]  # whole lines only
    except OSError:
        return 0
    for line in reversed(lines):
        match = CYCLE_IN_LOG.match(line)
        if match:
            return int(match.group(1) or match.group(2))
    return 0


class CpuWatch(threading.Thread):
    """Reads the CPU time of the run's processes while its measured cycles
    run: the first reading once the warm-up is over, the last one before the
    final cycles."""

    def __init__(self, rundir):
        super().__init__(daemon=True)
        self.prefix = os.path.join(rundir, "prefix")
        self.log = os.path.join(rundir, "joystick.log")
        self.first = None
        self.last = None
        self.done = threading.Event()

    def run(self):
        deadline = time.monotonic() + winerun.PREFIX_TIMEOUT + winerun.RUN_TIMEOUT
        while not self.done.is_set() and time.monotonic() < deadline:
            cycle = current_cycle(self.log)
            if WARM_UP < cycle < LAST - 20:
                reading = (time.monotonic(), cycle, prefix_processes(self.prefix))
                if self.first is None:
                    self.first = reading
                self.last = reading
            time.sleep(0.1)


def cpu_per_second(watch):
    """Milliseconds of CPU per second of run, by kind of process."""
    if watch.first is None or watch.last is None or watch.last[0] - watch.first[0] < 1:
        return None, 0
    (t0, c0, before), (t1, c1, after) = watch.first, watch.last
    kinds = {}
    for pid, (name, seconds) in after.items():
        used = seconds - before.get(pid, (name, 0.0))[1]
        if name == "spintap.exe":
            kind = "program"
        elif name == "key_observer.exe":
            kind = "observer"
        elif name.startswith("wineserver"):
            kind = "wineserver"
        elif name == "conhost.exe":
            kind = "conhost"
        else:
            kind = "wine_other"   # Wine's own services: services.exe, winedevice.exe, ...
        kinds[kind] = kinds.get(kind, 0.0) + used
    return {k: 1000 * v / (t1 - t0) for k, v in kinds.items()}, c1 - c0


# ---------------------------------------------------------------------------
# From the logs to the figures.

def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(p / 100 * len(ordered)))]


def segments(log, ms):
    """The parts of a measured cycle, from the stamps of the joystick log:
    work   from the start of its first sample to timeBeginPeriod: the two
           samples (each logged by the scripted joystick), the core's own
           code and, in a cycle with a change, the SendInput of its event
    sleep  from Sleep(1) to timeEndPeriod: Wine's 1 ms sleep
    rest   from timeEndPeriod to the next cycle's first sample: _kbhit,
           which Wine answers through its console, and the loop's test"""
    calls = []
    with open(log) as f:
        for line in f:
            record = line.split()
            if record[0] == "sample" and record[2].startswith("c"):
                calls.append(("sample", int(record[1]), int(record[2][1:])))
            elif record[0] in ("begin", "sleep", "end") and int(record[3]) > 0:
                calls.append((record[0], int(record[1]), int(record[3])))
    parts = {"work": [], "sleep": [], "rest": []}
    first = {}
    for kind, qpc, cycle in calls:
        first.setdefault((kind, cycle), qpc)
    for cycle in range(WARM_UP + 1, LAST):
        try:
            start = first[("sample", cycle)]
            parts["work"].append((first[("begin", cycle)] - start) * ms)
            parts["sleep"].append((first[("end", cycle)] - first[("sleep", cycle)]) * ms)
            parts["rest"].append((first[("sample", cycle + 1)] - first[("end", cycle)]) * ms)
        except KeyError:
            continue
    return parts


def analyse(run):
    ms = 1000.0 / run.qpc_frequency
    cycles = [c for c in run.cycles if c.samples]
    starts = {c.number: c.samples[0].qpc for c in cycles}

    measured = range(WARM_UP + 1, LAST + 1)
    lengths = [(starts[n + 1] - starts[n]) * ms for n in measured if n + 1 in starts]
    span_cycles = [n for n in measured if n in starts]
    span = (starts[span_cycles[-1]] - starts[span_cycles[0]]) * ms
    # Within a cycle, from the start of its first sample to its second: the
    # scripted joystick's own logging of that sample and nothing else of note.
    within = [(c.samples[1].qpc - c.samples[0].qpc) * ms
              for c in cycles if len(c.samples) > 1 and c.number in measured]

    events = sorted(run.events, key=lambda e: e.qpc)
    stamps = [e.qpc for e in events]
    latencies = []
    missing = 0
    first_latency = None
    previous = None
    for cycle in cycles:
        for sample in cycle.samples:
            shown = (sample.buttons, sample.x, sample.y)
            if previous is not None and shown != previous:
                at = bisect.bisect_right(stamps, sample.qpc)
                answer = events[at] if at < len(events) else None
                if answer is None or answer.cycle != cycle.number:
                    missing += 1
                else:
                    latency = (answer.qpc - sample.qpc) * ms
                    if cycle.number > WARM_UP:
                        latencies.append(latency)
                    elif first_latency is None:
                        first_latency = latency
            previous = shown
    parts = segments(os.path.join(run.directory, "joystick.log"), ms)
    return {
        "parts": parts,
        "lengths": lengths,
        "latencies": latencies,
        "cycles_per_second": (len(span_cycles) - 1) / span * 1000,
        "within_ms": percentile(within, 50) if within else 0,
        "first_latency": first_latency,
        "missing": missing,
    }


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: measure.py OUTDIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)

    name = "cycles"
    watch = CpuWatch(os.path.join(WORK, "runs", name))
    watch.start()
    try:
        run = winerun.run(name, "spintap", [], joystick_script(), WORK)
    finally:
        watch.done.set()
        watch.join()
    problems = list(run.log_errors)
    if run.status != 0:
        problems.append(f"exit status {run.status}")
    if len(run.cycles) != LAST:
        problems.append(f"{len(run.cycles)} cycles ran, {LAST} scripted")
    if run.qpc_frequency <= 0:
        problems.append("no QueryPerformanceFrequency in the joystick log")
    if problems:
        sys.exit(f"measure.py: the run went wrong ({run.directory}): " + "; ".join(problems))

    figures = analyse(run)
    cpu, cpu_cycles = cpu_per_second(watch)
    winerun.remove_prefix(run)

    with open(os.path.join(out, "cycle_ms.dat"), "w") as f:
        f.writelines(f"{v:.4f}\n" for v in figures["lengths"])
    with open(os.path.join(out, "latency_ms.dat"), "w") as f:
        f.writelines(f"{v:.4f}\n" for v in figures["latencies"])
    lengths, latencies = figures["lengths"], figures["latencies"]
    summary = {
        "cycles": len(lengths) + 1,
        "cycles_per_second": f"{figures['cycles_per_second']:.1f}",
        "cycle_median_ms": f"{percentile(lengths, 50):.3f}",
        "cycle_p99_ms": f"{percentile(lengths, 99):.3f}",
        "cycle_max_ms": f"{max(lengths):.3f}",
        "changes": len(latencies),
        "changes_without_event": figures["missing"],
        "latency_median_ms": f"{percentile(latencies, 50):.3f}",
        "latency_p99_ms": f"{percentile(latencies, 99):.3f}",
        "latency_max_ms": f"{max(latencies):.3f}",
        "first_event_latency_ms": f"{figures['first_latency'] or 0:.3f}",
        "log_record_ms": f"{figures['within_ms']:.4f}",
        **{f"{name}_median_ms": f"{percentile(values, 50):.3f}"
           for name, values in figures["parts"].items() if values},
        **{f"{name}_p99_ms": f"{percentile(values, 99):.3f}"
           for name, values in figures["parts"].items() if values},
        "qpc_frequency": run.qpc_frequency,
    }
    if cpu is not None:
        summary["cpu_cycles"] = cpu_cycles
        for kind in ("program", "wineserver", "conhost", "wine_other", "observer"):
            summary[f"cpu_{kind}_ms_per_s"] = f"{cpu.get(kind, 0.0):.1f}"
    with open(os.path.join(out, "summary.txt"), "w") as f:
        f.writelines(f"{k} {v}\n" for k, v in summary.items())


if __name__ == "__main__":
    main()
