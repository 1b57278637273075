"""Ctrl+C (SIGINT) stops a long call, of values or of gradients, within a
fifth of a second: it raises KeyboardInterrupt, returns nothing, and leaves
no thread of its own running, whether the calling thread computes alone or
waits for helpers."""

import signal
import subprocess
import sys
import textwrap
import time

import pytest

# 2^23 points of a 32-octave sum take seconds on any number of threads; the
# child reports when and how it stopped on CLOCK_MONOTONIC, which the parent
# reads too.
CHILD = textwrap.dedent(
    """
    import os, sys, time
    import numpy as np
    import perlin_noise as pn

    x = np.linspace(0.0, 1000.0, 2**23)
    threads = int(sys.argv[1])
    print("computing", flush=True)
    try:
        if sys.argv[2] == "values":
            values = pn.opnoise(x, 0.5, 0.5, octaves=32, threads=threads)
        else:
            values = pn.gradient("opnoise", x, 0.5, 0.5, octaves=32, threads=threads)
    except KeyboardInterrupt:
        threads = len(os.listdir("/proc/self/task"))
        print(time.monotonic(), threads, "values" in globals(), flush=True)
    """
)


@pytest.mark.parametrize("computed", ["values", "gradients"])
@pytest.mark.parametrize("threads", [1, 3])
def test_sigint_stops_a_long_call_within_a_fifth_of_a_second(threads, computed):
    child = subprocess.Popen(
        [sys.executable, "-c", CHILD, str(threads), computed], stdout=subprocess.PIPE, text=True
    )
    try:
        assert child.stdout.readline() == "computing\n"
        time.sleep(0.3)
        sent = time.monotonic()
        child.send_signal(signal.SIGINT)
        out, _ = child.communicate(timeout=30)
    finally:
        child.kill()
        child.wait()
    caught, threads_left, returned = out.split()
    assert float(caught) - sent < 0.2
    assert threads_left == "1"
    assert returned == "False"
