#!/usr/bin/env bash
# ci-cost.sh BUILD_DIR: where a finished build and test run spent its time.
# Prints the fifteen most costly entries, with the sum of all, of
#  - compile time by folder and target (.ninja_log, objects and precompiled
#    headers), and the processor time (user + system) by folder and target
#    when the build ran with scripts/compile-times.sh as its launcher,
#  - link time by program (.ninja_log; a test program's link includes listing
#    its cases),
#  - the other steps of the build (resources, forms, sample data), top five,
#  - test time by test program (ctest's Testing/Temporary/LastTest.log, else
#    CTestCostData.txt).
# Times are each step's wall time: under a parallel build and a loaded machine
# they add up to more than the run took, so compare shares, not sums.
set -euo pipefail
build="${1:?usage: ci-cost.sh BUILD_DIR}"
exec python3 - "$build" <<'PY'
import collections, os, re, sys

build = sys.argv[1]

def table(title, costs, top=15):
    total = sum(costs.values())
    print(f"{title}: {total:.0f} s in {len(costs)}")
    for name, secs in sorted(costs.items(), key=lambda kv: -kv[1])[:top]:
        share = 100 * secs / total if total else 0
        print(f"  {secs:8.1f} s {share:5.1f} %  {name}")
    print()

def ninja_steps():
    """Each step's outputs and its last recorded duration in seconds. A step
    with several outputs (a link and the list of its test cases) is recorded
    once per output, under the same command hash."""
    last = {}
    with open(os.path.join(build, ".ninja_log")) as log:
        for line in log:
            if line.startswith("#"):
                continue
            start, end, _mtime, output, command = line.rstrip("\n").split("\t")
            last[output] = (command, (int(end) - int(start)) / 1000)
    steps = {}
    for output, (command, secs) in last.items():
        steps.setdefault(command, ([], secs))[0].append(output)
    return steps.values()

def compile_key(output):
    # "app/shared/KtUtils/CMakeFiles/ktutils.dir/Unity/unity_0_cxx.cxx.o"
    m = re.match(r"(?:(.*)/)?CMakeFiles/([^/]+)\.dir/", output)
    if not m:
        return None
    return f"{m.group(1) or '.'} ({m.group(2)})"

def is_program(output):
    name = os.path.basename(output)
    return (output.startswith(("bin/", "tests/", "lib/")) and "." not in name) or ".so" in name

compiles, links, others = collections.Counter(), collections.Counter(), collections.Counter()
for outputs, secs in ninja_steps():
    programs = [o for o in outputs if is_program(o)]
    objects = [compile_key(o) for o in outputs if o.endswith((".o", ".gch", ".pch")) and compile_key(o)]
    if programs:
        links[programs[0]] += secs
    elif objects:
        compiles[objects[0]] += secs
    else:
        others[min(outputs, key=len)] += secs

def test_times():
    """Seconds per test program, from the last ctest run."""
    times = collections.Counter()
    temp = os.path.join(build, "Testing", "Temporary")
    log = os.path.join(temp, "LastTest.log")
    if os.path.exists(log):
        name = None
        with open(log, errors="replace") as f:
            for line in f:
                m = re.match(r"\d+/\d+ Test: (\S+)", line)
                if m:
                    name = m.group(1)
                m = re.match(r"Test time =\s*([\d.]+) sec", line)
                if m and name:
                    times[name.split(".")[0]] += float(m.group(1))
                    name = None
        return times
    cost = os.path.join(temp, "CTestCostData.txt")
    if not os.path.exists(cost):
        return times
    with open(cost) as f:
        for line in f:
            if line.startswith("---"):
                break
            name, _runs, cost = line.split()
            times[name.split(".")[0]] += float(cost)
    return times

table("compile", compiles)
cpu_log = os.path.join(build, "compile-times.log")
if os.path.exists(cpu_log):
    cpu = {}
    with open(cpu_log) as f:
        for line in f:
            user, system, output = line.split()
            cpu[output] = float(user) + float(system)  # the last compile counts
    by_target = collections.Counter()
    for output, secs in cpu.items():
        by_target[compile_key(output) or output] += secs
    table("compile, processor time", by_target)
table("link", links)
table("other steps (resources, forms, sample data)", others, top=5)
table("tests", test_times())
PY
