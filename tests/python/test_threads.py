"""Calls from several Python threads at once, with different versions, each
get their own version's values: the module changes no state of the process.
A call shares its work among as many threads as it is given, the module's
default or the CPUs of the process's affinity mask; one starts none."""

import os
import threading
import time

import numpy as np
import pytest

import perlin_noise as pn

POINT = 1.53431
T = np.linspace(-20.0, 20.0, 40001)


def test_two_threads_with_different_versions_at_once():
    expected = {version: pn.opnoise(T, POINT, POINT, version=version) for version in (2002, 1985)}
    scalar = {version: pn.noise(POINT, POINT, POINT, version=version) for version in (2002, 1985)}
    start = threading.Barrier(2)
    mismatches = []

    def work(version):
        start.wait()
        for _ in range(20):
            if not np.array_equal(pn.opnoise(T, POINT, POINT, version=version), expected[version]):
                mismatches.append(("opnoise", version))
            if pn.noise(POINT, POINT, POINT, version=version) != scalar[version]:
                mismatches.append(("noise", version))

    threads = [threading.Thread(target=work, args=(version,)) for version in (2002, 1985)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert mismatches == []
    assert not np.array_equal(expected[2002], expected[1985])


# A fifth of a second of work on one thread (a 32-octave sum point by point).
LONG_LINE = np.linspace(0.0, 100.0, 100_000)


def most_threads_during(call):
    """The most threads of this process seen while `call` runs, less those
    there were before: a watcher counts them while the GIL is released."""
    done = threading.Event()
    seen = []

    def watch():
        while not done.is_set():
            seen.append(len(os.listdir("/proc/self/task")))
            time.sleep(0.002)

    watcher = threading.Thread(target=watch)
    watcher.start()
    before = len(os.listdir("/proc/self/task"))
    try:
        call()
    finally:
        done.set()
        watcher.join()
    return max(seen) - before


def long_call(**threads):
    return lambda: pn.opnoise(LONG_LINE, 0.5, 0.5, octaves=32, **threads)


@pytest.mark.parametrize("threads, started", [(1, 0), (3, 2)])
def test_a_call_starts_one_thread_fewer_than_it_is_given(threads, started):
    assert most_threads_during(long_call(threads=threads)) == started


def test_the_module_default_holds_for_calls_without_threads():
    try:
        pn.set_default_threads(2)
        assert pn.default_threads() == 2
        assert most_threads_during(long_call()) == 1
        assert most_threads_during(long_call(threads=1)) == 0
    finally:
        pn.set_default_threads(None)


def test_the_default_is_the_affinity_mask():
    cpus = os.sched_getaffinity(0)
    assert pn.default_threads() == len(cpus)
    try:
        os.sched_setaffinity(0, {min(cpus)})
        assert pn.default_threads() == 1
        assert most_threads_during(long_call()) == 0
    finally:
        os.sched_setaffinity(0, cpus)


def test_values_are_the_same_on_any_number_of_threads():
    x = np.linspace(-50.0, 50.0, 100_001)
    one = pn.opnoise(x, x[::-1], 0.5, threads=1)
    assert one.tobytes() == pn.opnoise(x, x[::-1], 0.5, threads=7).tobytes()
