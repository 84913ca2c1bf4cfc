"""The Python module's speed against its targets (run by `make bench`):

- Lab.test(trials=K) against `quorvan-lab test` at the same settings: the
  test's own trials per second (the same code, timed inside), and the whole
  call from outside (a Lab made and tested, against the program started,
  run and ended); at least 0.95 of quorvan-lab's.
- quorvan.atlas with jobs=2 against jobs=1: at least 1.8x.
- a 1000-step run copied out as a diagram: under 5 ms.

The machine may be shared: each figure is the median of REPS runs, the two
sides taking turns so that a change in load weighs on both alike.

    PYTHONPATH=BUILD/python /usr/bin/python3 bench/python_rates.py BUILD [REPS]
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

import quorvan

SETTINGS = [  # (label, Lab's arguments, quorvan-lab's options, trials)
    ("default settings", {}, [], 20000),
    ("--npoint 9", {"npoint": 9}, ["--npoint", "9"], 3000),
    ("long lines", {"n0": 100, "dn0": 31, "c": 1000}, ["--n0", "100", "--dn0", "31", "--c", "1000"], 2000),
]


def cli_test(program, options, trials):
    with tempfile.TemporaryDirectory() as folder:
        start = time.perf_counter()
        out = subprocess.run([program, "test", "--trials", str(trials), "--seed", "1", "--dir", folder, "--json",
                              *options], capture_output=True, text=True, check=True).stdout
        wall = time.perf_counter() - start
    return json.loads(out)["trialsPerSecond"], trials / wall


def module_test(arguments, trials):
    with tempfile.TemporaryDirectory() as folder:
        start = time.perf_counter()
        with quorvan.Lab(seed=1, workdir=folder, **arguments) as lab:
            report = lab.test(trials)
        wall = time.perf_counter() - start
    return report.analysed / report.seconds, trials / wall


def test_rates(program, reps):
    print(f"{'Lab.test against quorvan-lab test':44} {'inside':>22} {'whole call':>22}  target")
    for label, arguments, options, trials in SETTINGS:
        cli, mine = [], []
        for _ in range(reps):
            cli.append(cli_test(program, options, trials))
            mine.append(module_test(arguments, trials))
        inside = statistics.median(m[0] for m in mine) / statistics.median(c[0] for c in cli)
        whole = statistics.median(m[1] for m in mine) / statistics.median(c[1] for c in cli)
        print(f"{label + f', {trials} trials':44} "
              f"{statistics.median(m[0] for m in mine):9.0f}/s {inside:6.3f}x    "
              f"{statistics.median(m[1] for m in mine):9.0f}/s {whole:6.3f}x  >= 0.95x")


def atlas_rate(reps):
    cells = [(left, right) for right in (1, 3) for left in range(right, 40, 2)]
    one, two = [], []
    for _ in range(reps):
        for jobs, times in ((1, one), (2, two)):
            start = time.perf_counter()
            quorvan.atlas(trials=200, cells=cells, jobs=jobs)
            times.append(time.perf_counter() - start)
    a, b = statistics.median(one), statistics.median(two)
    print(f"atlas {len(cells)} cells x 200 trials: jobs=1 {a:.2f} s, jobs=2 {b:.2f} s, "
          f"speed-up {a / b:.2f}x (target >= 1.8x)")


def diagram_rate(reps):
    """Only runs that went the whole 1000 steps count: one that ends sooner
    has a smaller diagram."""
    with quorvan.Lab(seed=1) as lab:
        for length in (60, 131):
            times = []
            for _ in range(20 * max(reps, 50)):
                start = time.perf_counter()
                run = lab.run(length=length, b_cells=3, max_steps=1000)
                took = (time.perf_counter() - start) * 1e3
                if run.steps == 1000:
                    times.append(took)
                if len(times) == max(reps, 50):
                    break
            print(f"a 1000-step diagram of {length} cells: median {statistics.median(times):.2f} ms, "
                  f"best {min(times):.2f} ms over {len(times)} runs (target < 5 ms)")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    reps = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    diagram_rate(reps)
    atlas_rate(reps)
    test_rates(os.path.join(build, "bin", "quorvan-lab"), reps)


if __name__ == "__main__":
    main()
