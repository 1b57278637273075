"""Speed of the Python module perlin_noise: 10^7 points of noise from NumPy
arrays (on all cores, through the bulk evaluator), and one call with three
Python floats. Wall and CPU time (all threads of the process) per run; the
medians of the repetitions.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_bench.py [repetitions]
"""

import statistics
import sys
import time
import timeit

import numpy as np

import perlin_noise as pn

POINT = 1.53431
SAMPLES = 10_000_000
SCALAR_CALLS = 1_000_000


def median_times(call, repetitions):
    walls, cpus = [], []
    for _ in range(repetitions):
        wall, cpu = time.perf_counter(), time.process_time()
        call()
        walls.append(time.perf_counter() - wall)
        cpus.append(time.process_time() - cpu)
    return statistics.median(walls), statistics.median(cpus)


def main():
    repetitions = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    # The points of BM_ExactRowOfTenMillionOnTwoThreads in bulk_bench: x = i * 1e-4.
    t = np.arange(SAMPLES) * 1e-4
    y = t[::-1].copy()
    z = POINT + 0.5 * t
    cases = {
        "noise(t, p, p), 2002": lambda: pn.noise(t, POINT, POINT),
        "noise(t, p, p), 1985": lambda: pn.noise(t, POINT, POINT, version=1985),
        "noise(x, y, z), every coordinate an array, 2002": lambda: pn.noise(t, y, z),
    }
    print(f"{SAMPLES:,} points, median of {repetitions}")
    for name, call in cases.items():
        wall, cpu = median_times(call, repetitions)
        print(f"  {name}: wall {wall * 1e3:.0f} ms, CPU {cpu * 1e3:.0f} ms")

    per_call = []
    for _ in range(repetitions):
        cpu = time.process_time()
        seconds = timeit.timeit("noise(p, p, p)", number=SCALAR_CALLS,
                                globals={"noise": pn.noise, "p": POINT})
        per_call.append((seconds, time.process_time() - cpu))
    wall = statistics.median(s for s, _ in per_call) / SCALAR_CALLS
    cpu = statistics.median(c for _, c in per_call) / SCALAR_CALLS
    print(f"noise(p, p, p) with Python floats: wall {wall * 1e9:.0f} ns, CPU {cpu * 1e9:.0f} ns a call")


if __name__ == "__main__":
    main()
