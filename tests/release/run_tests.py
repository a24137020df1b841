"""The release layer: a build that cannot poison itself, then what a player
downloads.

  python3 tests/release/run_tests.py   (tests/release/run installs first)

In order, each on the build folders the one before left:
- scripts/build on a PATH without the mingw-w64 cross toolchain stops with
  one line that names what is missing and what installs it, with status 1,
  and configures nothing: nothing in the folders it writes changes;
- build/win32 as a configure without the toolchain left it (every build
  type's flags cached empty) is configured afresh, and so is a folder
  configured by hand with another build type or by another compiler version;
  an unchanged folder is reused, nothing rebuilt;
- a second build from a clean folder gives the same dist/ (check.py), and
  check.py tells how two builds differ when their files do (check_cases.py);
  check.py names each bad break in a guide, and the guide builder makes a
  README's text into the lines it should (check_cases.py).

Prints "ok NAME" or "FAIL NAME" with what was seen, and a closing
"release: N passed, M failed" line; exits non-zero when one failed.
"""

import os
import re
import shutil
import subprocess
import sys

import check_cases

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WORK = os.path.join("build", "release-tests")
CROSS = "i686-w64-mingw32-"
TOOLCHAIN = os.path.join(ROOT, "cmake", "mingw-i686.cmake")
MISSING = (f"build: not found on PATH: {CROSS}g++ {CROSS}windres {CROSS}objdump; "
           "scripts/install-deps {} installs them (as root)")


def path_without_cross_toolchain():
    """A folder of links to every command on PATH but the cross toolchain's,
    as a PATH of its own: a machine where it is not installed."""
    folder = os.path.join(ROOT, WORK, "path-without-cross-toolchain")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for entry in os.environ["PATH"].split(os.pathsep):
        if not os.path.isdir(entry):
            continue
        for name in sorted(os.listdir(entry)):
            path = os.path.join(entry, name)
            link = os.path.join(folder, name)
            if (not name.startswith(CROSS) and os.path.isfile(path) and os.access(path, os.X_OK)
                    and not os.path.lexists(link)):
                os.symlink(path, link)
    return folder


# What scripts/build writes: the folders of its builds and dist/. Other
# layers of scripts/test write elsewhere under build/ meanwhile; ctest, run
# on build/native's tests, keeps its records of the run in its Testing/.
BUILT = ("build/native", "build/win32", "build/wine-harness", "build/windows-binding",
         "build/again", "dist")
NOT_BUILT = (os.path.join("build", "native", "Testing"),)


def snapshot():
    """Every path under the folders scripts/build writes, with its time and
    size, and which of those folders are there."""
    seen = {}
    for top in BUILT:
        for folder, folders, files in os.walk(top):
            folders[:] = [f for f in folders if os.path.join(folder, f) not in NOT_BUILT]
            for name in folders + files:
                path = os.path.join(folder, name)
                info = os.lstat(path)
                seen[path] = (info.st_mtime_ns, info.st_size)
        # The folder itself: whether it is there (ctest making its Testing/
        # changes its time).
        if os.path.lexists(top):
            seen[top] = "there"
    return seen


def run(command, path=None):
    env = dict(os.environ)
    if path is not None:
        env["PATH"] = path
    done = subprocess.run(command, env=env, capture_output=True, text=True)
    return done.returncode, done.stdout, done.stderr


def without_toolchain(hidden, arguments, purpose):
    before = snapshot()
    status, out, err = run(["scripts/build", *arguments], hidden)
    after = snapshot()
    changed = sorted(path for path in set(before) | set(after) if before.get(path) != after.get(path))
    problems = []
    if status == 0:
        problems.append("status 0")
    if out:
        problems.append(f"stdout: {out!r}")
    if err != MISSING.format(purpose) + "\n":
        problems.append(f"stderr {err!r}, not {MISSING.format(purpose) + chr(10)!r}")
    if changed:
        problems.append(f"it changed {', '.join(changed[:5])}" + (" ..." if len(changed) > 5 else ""))
    return problems, [f"status {status}: {err.strip()}"]


def afresh(expected):
    """scripts/build --windows, which must say that it configures a folder
    afresh with the line expected."""
    status, _, err = run(["scripts/build", "--windows"])
    problems = [] if status == 0 else [f"status {status}: {err.strip()}"]
    if expected not in err.splitlines():
        problems.append(f"no line {expected!r} in stderr {err!r}")
    return problems, [expected]


def poisoned(hidden):
    shutil.rmtree("build/win32", ignore_errors=True)
    status, _, err = run(["cmake", "-S", ".", "-B", "build/win32", f"-DCMAKE_TOOLCHAIN_FILE={TOOLCHAIN}",
                          "-DCMAKE_BUILD_TYPE=Release"], hidden)
    if status == 0:
        return ["the configure without the toolchain succeeded: nothing to test"], []
    return afresh("build: configuring build/win32 afresh: no configure of it finished")


def reused():
    exe = "build/win32/spintap.exe"
    before = os.stat(exe).st_mtime_ns
    status, _, err = run(["scripts/build", "--windows"])
    problems = [] if status == 0 else [f"status {status}: {err.strip()}"]
    if "afresh" in err:
        problems.append(f"stderr: {err!r}")
    if os.stat(exe).st_mtime_ns != before:
        problems.append(f"{exe} was built again")
    return problems, []


def other_build_type():
    folder = "build/windows-binding"
    status, _, err = run(["cmake", folder, "-DCMAKE_BUILD_TYPE=Debug"])
    if status != 0:
        return [f"the configure by hand failed: {err.strip()}"], []
    problems, seen = afresh(f"build: configuring {folder} afresh: not configured as now, in "
                            f"CMAKE_BUILD_TYPE ({folder}/spintap-configured.txt)")
    with open(os.path.join(folder, "CMakeCache.txt")) as cache:
        if "CMAKE_BUILD_TYPE:STRING=Release\n" not in cache.read():
            problems.append(f"{folder} is not configured for Release")
    return problems, seen


def other_compiler_version():
    folder = "build/wine-harness"
    record = os.path.join(folder, "spintap-configured.txt")
    with open(record) as f:
        text = f.read()
    # "compiler CXX: PATH, VERSION, on PATH ...": the version an older
    # compiler would have given.
    older, count = re.subn(r"^(compiler CXX: [^,]*), [^,]*,", r"\1, i686-w64-mingw32-g++ (GCC) 10-win32,",
                           text, flags=re.M)
    if count != 1 or older == text:
        return [f"no compiler version in {record}"], []
    with open(record, "w") as f:
        f.write(older)
    return afresh(f"build: configuring {folder} afresh: not configured as now, in compiler CXX "
                  f"({record})")


def release_check():
    status, out, err = run(["scripts/build", "--again", "build/again"])
    if status != 0:
        return [f"scripts/build --again: status {status}: {err.strip()}"], []
    status, out, err = run([sys.executable, "tests/release/check.py", "dist", "build/again/dist"])
    problems = [] if status == 0 else [err.strip()]
    return problems, [out.strip()]


def main():
    os.chdir(ROOT)
    os.makedirs(WORK, exist_ok=True)
    hidden = path_without_cross_toolchain()
    tests = [
        ("scripts/build without the cross toolchain: one line, status 1, nothing configured",
         lambda: without_toolchain(hidden, [], "build")),
        ("scripts/build --windows without the cross toolchain",
         lambda: without_toolchain(hidden, ["--windows"], "run")),
        ("scripts/build --again without the cross toolchain",
         lambda: without_toolchain(hidden, ["--again", "build/again"], "run")),
        ("build/win32 left by a configure without the toolchain: configured afresh",
         lambda: poisoned(hidden)),
        ("an unchanged build folder: reused, nothing built again", reused),
        ("a folder configured by hand for Debug: configured afresh", other_build_type),
        ("a folder configured by another compiler version: configured afresh",
         other_compiler_version),
        ("a second build from a clean folder: the same dist/", release_check),
    ] + check_cases.cases(os.path.join(WORK, "check")) + check_cases.guide_cases() \
        + check_cases.builder_cases()
    passed = failed = 0
    for name, test in tests:
        problems, seen = test()
        print(f"{'FAIL' if problems else 'ok'} {name}")
        for line in (problems or seen):
            print(f"    {line}")
        passed += not problems
        failed += bool(problems)
    print(f"release: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
