"""Calls from several Python threads at once, with different versions, each
get their own version's values: the module changes no state of the process."""

import threading

import numpy as np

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
