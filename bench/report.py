"""The table and the picture of scripts/bench, from its measurements.

  python3 bench/report.py RESULTS

RESULTS is the directory scripts/bench fills:

  cycle.json    the cycle benchmark's Google Benchmark JSON (--benchmark_out)
  cycle.txt     its console output, whose last line counts the allocations
  load.txt      the load average when the measurements began
  wine/         what bench/wine/measure.py writes: summary.txt, cycle_ms.dat
                and latency_ms.dat

Writes into RESULTS:

  table.md         the table and what it means for a player (also printed)
  performance.md   docs/performance.md with that table between its markers
  performance.png  the distributions of cycle length and latency, by gnuplot
"""

import json
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DOCUMENT = os.path.join(ROOT, "docs", "performance.md")
TABLE_START = "<!-- bench table: start -->"
TABLE_END = "<!-- bench table: end -->"
ALLOCATIONS = re.compile(r"^heap allocations inside ConversionLoop: (.*)$", re.MULTILINE)


def cycle_costs(path):
    """(name, key events per cycle, seconds per cycle) of each case, in the
    benchmark's order: the medians of its repetitions."""
    with open(path) as f:
        benchmarks = json.load(f)["benchmarks"]
    return [(b["run_name"], b["events_per_cycle"], b["per_cycle"])
            for b in benchmarks if b.get("aggregate_name") == "median"]


def allocations(path):
    with open(path) as f:
        found = ALLOCATIONS.search(f.read())
    if not found:
        sys.exit(f"report.py: no count of heap allocations in {path}")
    return found.group(1)


class Summary(dict):
    """measure.py's figures by name; one it could not take reads as such."""

    def __missing__(self, name):
        return "not measured"

    def number(self, name):
        return float(self[name])


def wine_summary(path):
    summary = Summary()
    with open(path) as f:
        for line in f:
            name, value = line.split(None, 1)
            summary[name] = value.strip()
    return summary


def machine(load):
    """The two lines that say where and when the figures were taken."""
    lscpu = subprocess.run(["lscpu"], capture_output=True, text=True).stdout

    def field(name):
        found = re.search(rf"^{name}: *(.*)$", lscpu, re.MULTILINE)
        return found.group(1).strip() if found else ""

    cpu, hypervisor = field("Model name"), field("Hypervisor vendor")
    with open("/etc/os-release") as f:
        os_name = re.search(r'^PRETTY_NAME="?(.*?)"?$', f.read(), re.MULTILINE).group(1)
    wine = subprocess.run(["wine", "--version"], capture_output=True, text=True).stdout.strip()
    cores = len(os.sched_getaffinity(0))
    guest = f" ({hypervisor} guest)" if hypervisor else ""
    when = time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())
    return (f"Measured {when} on {cpu}, {cores} cores{guest};\n"
            f"{os_name}, Linux {os.uname().release}; {wine}; load average {load} at the start.")


def table(costs, allocated, wine):
    rows = []
    for name, events, seconds in costs:
        # The program may end with a layout code, which may hold a '/'.
        _, players, load, program = name.split("/", 3)
        ns = seconds * 1e9
        rows.append((f"core, one polling cycle: {program}, {players}, {load.replace('-', ' ')} "
                     f"({events:.0f} key events)",
                     f"{ns:.1f} ns = {ns / 1e6 * 100:.4f} % of 1 ms", "program"))
    rows.append(("core, heap allocations inside ConversionLoop", allocated, "program"))
    rate = wine.number("cycles_per_second")
    rows += [
        ("Wine, polling cycles per second",
         f"{rate:.1f} = {rate / 10:.1f} % of the ideal 1000", "Wine: its Sleep and console"),
        ("Wine, cycle length median / p99 / max",
         f"{wine['cycle_median_ms']} / {wine['cycle_p99_ms']} / {wine['cycle_max_ms']} ms "
         f"over {wine['cycles']} cycles", "mostly Wine"),
        ("Wine, of a cycle: Sleep(1), median / p99",
         f"{wine['sleep_median_ms']} / {wine['sleep_p99_ms']} ms", "Wine"),
        ("Wine, of a cycle: _kbhit and the loop's test, median / p99",
         f"{wine['rest_median_ms']} / {wine['rest_p99_ms']} ms", "Wine (its console)"),
        ("Wine, of a cycle: samples, core and SendInput, median / p99",
         f"{wine['work_median_ms']} / {wine['work_p99_ms']} ms",
         f"harness logging {wine['log_record_ms']} ms a sample; Wine's SendInput; program"),
        ("Wine, latency from the first sample showing a change to the key at the hook, "
         "median / p99 / max",
         f"{wine['latency_median_ms']} / {wine['latency_p99_ms']} / {wine['latency_max_ms']} ms "
         f"over {wine['changes']} changes ({wine['changes_without_event']} without an event)",
         "Wine's SendInput and hook delivery; program under 0.001 ms"),
        ("Wine, latency of the run's first key event",
         f"{wine['first_event_latency_ms']} ms", "Wine (first SendInput of a process)"),
        ("Wine, CPU time per second of run: spintap.exe / wineserver / conhost / other Wine "
         "services",
         f"{wine['cpu_program_ms_per_s']} / {wine['cpu_wineserver_ms_per_s']} / "
         f"{wine['cpu_conhost_ms_per_s']} / {wine['cpu_wine_other_ms_per_s']} ms",
         "the process: Wine's Sleep, console and logging in it; the rest Wine's"),
    ]
    # The core's own share of that CPU time: its native cost of an idle 1P
    # cycle, at the rate the cycles ran under Wine.
    idle = [seconds for name, _, seconds in costs if name == "Cycle/1P/idle/spintap"]
    rows.append(("the core's own CPU time per second at that rate (1P, idle, from its native cost)",
                 f"{idle[0] * rate * 1000:.3f} ms" if idle else "not measured", "program"))
    lines = ["| Figure | Value | Whose |", "|---|---|---|"]
    lines += [f"| {figure} | {value} | {whose} |" for figure, value, whose in rows]
    return "\n".join(lines)


def for_a_player(wine):
    """What the figures mean for a press: it is seen at the latest one cycle
    after it happens, each unit of delay adds a cycle, then the event's
    latency."""
    median, p99, longest = (wine.number(f"cycle_{p}_ms") for p in ("median", "p99", "max"))
    lmedian, lp99, lmax = (wine.number(f"latency_{p}_ms") for p in ("median", "p99", "max"))
    return (
        "For a player, from these figures: at delay 0 a press waits for the next sample, at most one\n"
        f"cycle, then for its key event: typically {median / 2 + lmedian:.2f} ms (half a median cycle "
        "plus the median latency),\n"
        f"about {p99 + lp99:.1f} ms adding the 99th percentiles, and at most {longest + lmax:.1f} ms "
        "in this run (the longest cycle\n"
        f"plus the longest latency). Each unit of delay adds one cycle: {median:.2f} ms at the median,\n"
        f"{p99:.2f} ms at the 99th percentile; a delay of d costs about d x {median:.2f} ms.")


def document(text):
    """docs/performance.md with text in place of the table between its markers."""
    with open(DOCUMENT) as f:
        current = f.read()
    start, end = current.find(TABLE_START), current.find(TABLE_END)
    if start < 0 or end < start:
        sys.exit(f"report.py: {DOCUMENT} has no {TABLE_START} ... {TABLE_END}")
    return current[:start + len(TABLE_START)] + "\n" + text + "\n" + current[end:]


def plot(wine, data, picture):
    """The two distributions under Wine: cycle length and latency."""
    script = f"""
set terminal pngcairo size 1200,480 font ",11"
set output "{picture}"
set multiplot layout 1,2 title "spintap.exe under Wine, {wine['cycles']} polling cycles, \
{time.strftime('%Y-%m-%d', time.gmtime())}"
set style fill solid 0.8 noborder
set logscale y
set yrange [0.8:*]
set ylabel "cycles"
set grid ytics
bin(x, w) = w * floor(x / w) + w / 2

set title "Cycle length (ideal 1 ms)"
set xlabel "ms"
set xrange [0:*]
set boxwidth 0.02 absolute
set arrow 1 from 1, graph 0 to 1, graph 1 nohead dashtype 2 lc rgb "#333333"
set label 1 "median {wine['cycle_median_ms']} ms, p99 {wine['cycle_p99_ms']} ms, \
max {wine['cycle_max_ms']} ms" at graph 0.97, graph 0.94 right
plot "{os.path.join(data, 'cycle_ms.dat')}" using (bin($1, 0.02)):(1.0) smooth frequency \
with boxes lc rgb "#3366aa" notitle

set title "Latency: first sample showing a change to the key at the hook"
set xlabel "ms"
set ylabel "changes"
set boxwidth 0.01 absolute
unset arrow 1
set label 1 "median {wine['latency_median_ms']} ms, p99 {wine['latency_p99_ms']} ms, \
max {wine['latency_max_ms']} ms" at graph 0.97, graph 0.94 right
plot "{os.path.join(data, 'latency_ms.dat')}" using (bin($1, 0.01)):(1.0) smooth frequency \
with boxes lc rgb "#aa5533" notitle
unset multiplot
"""
    subprocess.run(["gnuplot"], input=script, text=True, check=True)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: report.py RESULTS")
    results = sys.argv[1]
    wine = wine_summary(os.path.join(results, "wine", "summary.txt"))
    with open(os.path.join(results, "load.txt")) as f:
        load = f.read().strip()
    text = (machine(load) + "\n\n"
            + table(cycle_costs(os.path.join(results, "cycle.json")),
                    allocations(os.path.join(results, "cycle.txt")), wine)
            + "\n\n" + for_a_player(wine))
    print(text)
    with open(os.path.join(results, "table.md"), "w") as f:
        f.write(text + "\n")
    with open(os.path.join(results, "performance.md"), "w") as f:
        f.write(document(text))
    plot(wine, os.path.join(results, "wine"), os.path.join(results, "performance.png"))


if __name__ == "__main__":
    main()
