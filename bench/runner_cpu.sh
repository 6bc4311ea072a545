#!/usr/bin/env bash
# What the script runner costs, two builds side by side: its start alone (`state Score`) and
# each of SCRIPTs in turn (every scenario unless told), PAIRS times (51 unless told) with the
# two runs of a pair one after the other, alternately first. Prints the medians of wall and
# CPU (user + system, all threads) of each build and the median of the pairs' ratios B / A,
# the figure to trust on a loaded machine. CALLGRIND=1 adds each build's instructions over
# the same inputs once (valgrind's callgrind): the start's count repeats to a few in a
# thousand; longer scripts move with the machine's load, as SDL's dummy audio device mixes
# in real time for as long as the runner lives. Name only scripts both runners take: an older
# runner ends at a command it does not know.
# Usage: bench/runner_cpu.sh BUILD-A BUILD-B [PAIRS] [SCRIPT...]
set -uo pipefail
# The runner starts from the default settings and keeps none.
unset XDG_CONFIG_HOME XDG_DATA_HOME
if [ $# -lt 2 ]; then
  echo "usage: bench/runner_cpu.sh BUILD-A BUILD-B [PAIRS] [SCRIPT...]" >&2
  exit 2
fi
a=$(cd "$1" && pwd)
b=$(cd "$2" && pwd)
pairs="${3:-51}"
shift $(($# < 3 ? $# : 3))
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/ardisle-runner-cpu-XXXXXX)
trap 'rm -rf "$work"' EXIT
echo "state Score" >"$work/start.script"
scripts=("$@")
[ ${#scripts[@]} -gt 0 ] || scripts=("$here"/tests/scenarios/*.script)
for i in "${!scripts[@]}"; do scripts[i]=$(realpath "${scripts[i]}"); done

python3 - "$work" "$a" "$b" "$pairs" "$work/start.script" -- "${scripts[@]}" <<'EOF'
import os, statistics, subprocess, sys, time
work, a, b, pairs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
start = [sys.argv[5]]
scripts = sys.argv[sys.argv.index("--") + 1:]

def run(build, inputs):
    wall = cpu = 0.0
    for script in inputs:
        begin = time.perf_counter()
        p = subprocess.Popen([build + "/ardisle-script", script], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, cwd=work)
        _, _, used = os.wait4(p.pid, 0)
        p.returncode = 0
        wall += time.perf_counter() - begin
        cpu += used.ru_utime + used.ru_stime
    return wall, cpu

for name, inputs in (("start alone", start), (f"{len(scripts)} scripts in turn", scripts)):
    ra, rb = [], []
    for i in range(pairs):
        if i % 2:
            x = run(a, inputs); y = run(b, inputs)
        else:
            y = run(b, inputs); x = run(a, inputs)
        ra.append(x); rb.append(y)
    ms = lambda runs, k: statistics.median(r[k] for r in runs) * 1000
    ratio = lambda k: statistics.median(y[k] / x[k] for x, y in zip(ra, rb))
    print(f"{name} ({pairs} pairs)")
    print(f"  A {a}: wall {ms(ra, 0):8.1f} ms  cpu {ms(ra, 1):8.1f} ms")
    print(f"  B {b}: wall {ms(rb, 0):8.1f} ms  cpu {ms(rb, 1):8.1f} ms")
    print(f"  B / A: wall {ratio(0):.3f}  cpu {ratio(1):.3f}")
    if os.environ.get("CALLGRIND") == "1":
        for label, build in (("A", a), ("B", b)):
            total = 0
            for script in inputs:
                out = os.path.join(work, "callgrind.out")
                log = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                                      build + "/ardisle-script", script], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, text=True, cwd=work).stderr
                total += int(next(l for l in log.splitlines() if "Collected" in l).split()[-1])
            print(f"  {label} instructions: {total / 1e6:.1f} M")
EOF
