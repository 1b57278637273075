"""gradient() gives the C++ gradient bit for bit, or its fault with the same
message: point by point from Python floats, over arrays whose points all
differ, and along lines long enough to be shared among threads. Its result
has the broadcast shape and one more axis, the three components."""

import math

import numpy as np
import pytest

import perlin_noise as pn
from conftest import GRADIENTS, Fault, gradient_of, reference_gradients

POINTS = {
    "default point": (1.53431, 1.53431, 1.53431),
    "cell faces at 3 and -3": (3.0, -3.0, 0.5),
    "the fold at 0 and -0": (0.0, -0.0, 0.25),
    "negative": (-1.25, -7.5, -0.3),
    "just below -4096": (-4096.25, 2.5, 3.5),
    "clamped in 1985": (-4199.9995, -4150.3, -4170.6),
    "huge, no fraction": (2.0**52 + 0.5, 1.5, 0.5),
    "slopes too small for a normal double": (0.0, 2.0**-527 * (1 + 2.0**-52), 2.0**-1074),
    "2^60, beyond the octaves": (2.0**60, 0.5, 0.5),
    "2^63": (2.0**63, 0.0, 0.0),
    "infinity": (0.0, -math.inf, 0.0),
    "NaN": (0.0, 0.0, math.nan),
}


def bits(values):
    """Equal bits, so that -0.0 differs from 0.0."""
    return [float(v).hex() for v in np.ravel(values)]


@pytest.fixture(scope="module")
def reference():
    return dict(zip(POINTS, reference_gradients(list(POINTS.values()))))


@pytest.mark.parametrize("function", GRADIENTS)
@pytest.mark.parametrize("point", POINTS)
def test_scalar_call_matches_cpp(reference, point, function):
    expected = reference[point][function]
    if isinstance(expected, Fault):
        with pytest.raises(pn.NoiseFault) as fault:
            gradient_of(function, *POINTS[point])
        assert str(fault.value) == expected
        assert fault.value.index == ()
    else:
        gradient = gradient_of(function, *POINTS[point])
        assert type(gradient) is tuple and all(type(c) is float for c in gradient)
        assert bits(gradient) == bits(expected)


@pytest.mark.parametrize("function", GRADIENTS)
def test_array_of_distinct_points_matches_cpp(reference, function):
    names = [name for name in POINTS if not isinstance(reference[name][function], Fault)]
    x, y, z = (np.array([POINTS[name][axis] for name in names]) for axis in range(3))
    gradients = gradient_of(function, x, y, z)
    assert gradients.dtype == np.float64 and gradients.shape == (len(names), 3)
    for name, gradient in zip(names, gradients):
        assert bits(gradient) == bits(reference[name][function]), name


# Long enough that several threads share them; the first two go through the
# bulk evaluator's rows, the third varies in every coordinate.
LINES = {
    "x across 0": (np.linspace(-300.0, 300.0, 40001), 1.53431, -2.75),
    "z below -4096 by a stride": (0.5, -4100.5, np.linspace(-4200.0, -3990.0, 80001)[::2]),
    "all three vary": (
        np.linspace(-20.0, 20.0, 40001),
        np.linspace(30.0, -10.0, 40001),
        np.linspace(0.0, 5.0, 40001),
    ),
}


@pytest.fixture(scope="module")
def line_reference():
    return {
        name: reference_gradients(list(zip(*np.broadcast_arrays(*line))))
        for name, line in LINES.items()
    }


@pytest.mark.parametrize("function", GRADIENTS)
@pytest.mark.parametrize("line", LINES)
def test_long_line_matches_cpp_on_any_number_of_threads(line_reference, line, function):
    expected = np.array([row[function] for row in line_reference[line]])
    for threads in (1, 4):
        gradients = gradient_of(function, *LINES[line], threads=threads)
        assert gradients.shape == expected.shape == (40001, 3)
        assert gradients.tobytes() == expected.tobytes(), threads


GRID = np.linspace(-3.3, 4.1, 12)

SHAPES = {
    "plane, x across and y down": ((GRID, GRID[:, None], 0.75), (12, 12)),
    "three axes": ((GRID[:4, None, None], GRID[None, :5, None], GRID[:6]), (4, 5, 6)),
    "lists and ints": (([1, 2, 3], [[0.5], [-7]], 2), (2, 3)),
    "reversed and strided views": ((GRID[::-3], GRID[1::3], GRID[:4]), (4,)),
    "transposed plane": ((np.add.outer(GRID[:3], GRID[:4]).T, 0.5, GRID[:3]), (4, 3)),
    "empty": ((np.empty((0, 3)), 1.0, 2.0), (0, 3)),
}


@pytest.mark.parametrize("function", ["perlin", "noise", "opnoise"])
@pytest.mark.parametrize("case", SHAPES)
def test_each_row_of_the_last_axis_is_the_gradient_at_its_point(case, function):
    (x, y, z), shape = SHAPES[case]
    gradients = pn.gradient(function, x, y, z, version=2002)
    assert gradients.dtype == np.float64 and gradients.shape == shape + (3,)
    assert gradients.flags.c_contiguous and gradients.flags.writeable
    bx, by, bz = np.broadcast_arrays(x, y, z)
    for index in np.ndindex(shape):
        point = float(bx[index]), float(by[index]), float(bz[index])
        assert bits(gradients[index]) == bits(pn.gradient(function, *point)), index


def test_0_d_arrays_give_a_tuple():
    gradient = pn.gradient("noise", np.array(1.25), np.float32(2.5), np.array(3))
    assert gradient == pn.gradient("noise", 1.25, 2.5, 3.0)
    assert type(gradient) is tuple and all(type(c) is float for c in gradient)


def test_shapes_that_do_not_broadcast_are_refused():
    with pytest.raises(ValueError, match="could not be broadcast together"):
        pn.gradient("noise", np.zeros(3), np.zeros(4), 0.0)
