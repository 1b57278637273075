"""Every function of the module gives the C++ function's value bit for bit, or
its fault with the same message: point by point from Python floats, over
arrays whose points all differ, and along lines long enough to be shared
among threads."""

import math

import numpy as np
import pytest

import perlin_noise as pn
from conftest import CALLS, Fault, reference_values

TWO_63 = 2.0**63
BELOW_TWO_63 = math.nextafter(TWO_63, 0.0)

POINTS = {
    "default point": (1.53431, 1.53431, 1.53431),
    "origin": (0.0, 0.0, 0.0),
    "negative zero": (-0.0, 0.5, -0.0),
    "negative": (-1.25, -7.5, -0.3),
    "mixed signs": (3.7, -2.2, 14.9),
    "cell corner": (256.0, 1.0, -1.0),
    "just below -4096": (-4096.25, 2.5, 3.5),
    "far below -4096": (-70000.125, -5000.75, -4100.5),
    "near 2^63": (BELOW_TWO_63, 3.5, 2.0**62),
    "near -2^63": (-BELOW_TWO_63, -(2.0**52) - 0.5, 1.0),
    "2^63": (TWO_63, 0.0, 0.0),
    "-2^63": (-TWO_63, 0.0, 0.0),
    "infinity": (0.0, math.inf, 0.0),
    "NaN": (0.0, 0.0, math.nan),
}


def same(value, expected):
    """Equal bits, so that -0.0 differs from 0.0."""
    return float(value).hex() == expected.hex()


@pytest.fixture(scope="module")
def reference():
    return dict(zip(POINTS, reference_values(list(POINTS.values()))))


@pytest.mark.parametrize("function", CALLS)
@pytest.mark.parametrize("point", POINTS)
def test_scalar_call_matches_cpp(reference, point, function):
    expected = reference[point][function]
    if isinstance(expected, Fault):
        with pytest.raises(pn.NoiseFault) as fault:
            CALLS[function](*POINTS[point])
        assert str(fault.value) == expected
        assert fault.value.index == ()
    else:
        value = CALLS[function](*POINTS[point])
        assert type(value) is float
        assert same(value, expected)


@pytest.mark.parametrize("function", CALLS)
def test_array_of_distinct_points_matches_cpp(reference, function):
    names = [name for name in POINTS if not isinstance(reference[name][function], Fault)]
    x, y, z = (np.array([POINTS[name][axis] for name in names]) for axis in range(3))
    values = CALLS[function](x, y, z)
    assert values.dtype == np.float64 and values.shape == (len(names),)
    for name, value in zip(names, values):
        assert same(value, reference[name][function]), name


# Lines through 40,000 points, sampling many cells on both sides of 0 and of
# -4096: long enough that several threads share them.
LINES = {
    "x across 0": (np.linspace(-300.0, 300.0, 40001), 1.53431, -2.75),
    "y below -4096": (0.5, np.linspace(-4200.0, -3990.0, 40001), 7.25),
    "z by a stride": (-1.5, 2.5, np.linspace(-50.0, 50.0, 80001)[::2]),
}


@pytest.fixture(scope="module")
def line_reference():
    return {
        name: reference_values(list(zip(*np.broadcast_arrays(*line)))) for name, line in LINES.items()
    }


@pytest.mark.parametrize("function", CALLS)
@pytest.mark.parametrize("line", LINES)
def test_long_line_matches_cpp(line_reference, line, function):
    expected = np.array([row[function] for row in line_reference[line]])
    values = CALLS[function](*LINES[line])
    assert values.tobytes() == expected.tobytes()
