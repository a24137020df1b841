"""Runs the tests of the converter's Windows binding under Wine:
binding_tests.exe (the binding against recording fakes) and
foreground_under_wine.exe (the real binding against the real system), the
latter both in a tmux pane, where it has a console, and without one.

  python3 tests/windows/run_tests.py [NAME...]   (tests/windows/run builds first)

A NAME is a case of binding_tests.exe as its line shows it ("foreground: ..."),
or one of the real system's runs as its heading shows it ("real, in a tmux
pane", "real, without a console"); an unknown name gets the list of names.

Prints what each printed and a closing "N passed, N failed" line that sums
their counts, and exits non-zero when one failed.
"""

import os
import re
import shlex
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "wine"))

import run_tests  # noqa: E402
import winerun  # noqa: E402

BUILT = os.path.join(winerun.BUILD, "windows-binding")
WORK = os.path.join(winerun.BUILD, "windows-binding-tests")
TIMEOUT = 120


def run_plain(env, exe, args=()):
    done = subprocess.run(["wine", exe, *args], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=TIMEOUT)
    return done.returncode, done.stdout.decode("utf-8", "replace")


def run_in_pane(env, exe):
    """In the foreground of a tmux pane of a server of its own, stdout to a file."""
    out = os.path.join(WORK, "pane.out")
    status = os.path.join(WORK, "pane.status")
    for path in (out, status):
        if os.path.exists(path):
            os.unlink(path)
    script = os.path.join(WORK, "pane.sh")
    with open(script, "w") as wrapper:
        wrapper.write("".join(f"export {k}={shlex.quote(v)}\n" for k, v in env.items()))
        wrapper.write(f"wine {shlex.quote(exe)} > {shlex.quote(out)} 2>&1\n")
        wrapper.write(f"echo $? > {shlex.quote(status)}.new && mv {shlex.quote(status)}.new "
                      f"{shlex.quote(status)}\n")
    socket = f"spintap-binding-{os.getpid()}"
    try:
        subprocess.run(["tmux", "-L", socket, "-f", "/dev/null", "new-session", "-d", "-s", "b",
                        "-x", "160", "-y", "50", "sh " + shlex.quote(script)],
                       env=env, check=True, timeout=30)
        winerun.wait_for(lambda: os.path.exists(status), TIMEOUT, "foreground_under_wine.exe")
    finally:
        subprocess.run(["tmux", "-L", socket, "kill-server"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)
    with open(status) as done, open(out, encoding="utf-8", errors="replace") as printed:
        return int(done.read().strip()), printed.read()


def main(names):
    # Its runs one after the other, in one place of the Wine tests' pool.
    with winerun.run_slot():
        return run_binding_tests(names)


def run_binding_tests(names):
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    prefix = os.path.join(WORK, "prefix")
    winerun.clone_prefix(winerun.ensure_template(), prefix)
    env = winerun.base_environment()
    env["WINEPREFIX"] = prefix
    passed = failed = 0
    fakes = os.path.join(BUILT, "binding_tests.exe")
    real = os.path.join(BUILT, "foreground_under_wine.exe")
    try:
        reals = [
            ("real, in a tmux pane", lambda: run_in_pane(env, real)),
            ("real, without a console", lambda: run_plain(env, real)),
        ]
        runs = [("against recording fakes", lambda: run_plain(env, fakes))]
        if names:
            status, listed = run_plain(env, fakes, ["--list"])
            cases = listed.replace("\r\n", "\n").splitlines() if status == 0 else []
            if run_tests.unknown_names(names, cases + [title for title, _ in reals]):
                return 2
            chosen = [name for name in names if name in cases]
            runs = [("against recording fakes", lambda: run_plain(env, fakes, chosen))] \
                if chosen else []
        runs += [(title, run) for title, run in reals if not names or title in names]
        for title, run in runs:
            print(f"-- Windows binding, {title}")
            try:
                status, printed = run()
            except (winerun.WineRunError, subprocess.SubprocessError) as error:
                status, printed = None, f"{error}\n"
            printed = printed.replace("\r\n", "\n")
            sys.stdout.write(printed)
            # Each program closes with "...: N passed, N failed".
            counted = re.findall(r"(?m)^.*: (\d+) passed, (\d+) failed$", printed)
            p, f = map(int, counted[-1]) if counted else (0, 0)
            if status != 0:
                print(f"FAIL: exit status {status}")
                f = max(f, 1)
            passed, failed = passed + p, failed + f
    finally:
        subprocess.run(["wineserver", "-k"], env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)
        shutil.rmtree(prefix, ignore_errors=True)
    print(f"Windows binding tests: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
