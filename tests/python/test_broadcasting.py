"""x, y and z broadcast against each other as NumPy does, whatever their
layout; each element is the value a scalar call gives at its point."""

import numpy as np
import pytest

import perlin_noise as pn

GRID = np.linspace(-3.3, 4.1, 12)

CASES = {
    "line along x": (GRID, 1.5, -0.25),
    "plane, x across and y down": (GRID, GRID[:, None], 0.75),
    "three axes": (GRID[:4, None, None], GRID[None, :5, None], GRID[:6]),
    "all three vary": (GRID, GRID[::-1], GRID * 2),
    "lists and ints": ([1, 2, 3], [[0.5], [-7]], 2),
    "float32 and int arrays": (GRID.astype(np.float32), np.arange(12), 0.0),
    "reversed and strided views": (GRID[::-3], GRID[1::3], GRID[:4]),
    "transposed plane": (np.add.outer(GRID[:3], GRID[:4]).T, 0.5, GRID[:3]),
    "broadcast view": (np.broadcast_to(GRID[:, None], (12, 7)), GRID[:7], 1.0),
    "field of a record array": (
        np.zeros(5, dtype=[("a", "u1"), ("x", "f8")])["x"] + GRID[:5],
        2.0,
        3.0,
    ),
    "empty": (np.empty((0, 3)), 1.0, 2.0),
    "0-d arrays": (np.array(1.25), np.float32(2.5), np.array(3)),
}


def pointwise(function, x, y, z):
    bx, by, bz = np.broadcast_arrays(x, y, z)
    flat = [function(float(a), float(b), float(c)) for a, b, c in zip(bx.flat, by.flat, bz.flat)]
    return np.array(flat, dtype=np.float64).reshape(bx.shape)


@pytest.mark.parametrize("function", [pn.perlin, pn.noise, pn.opnoise], ids=lambda f: f.__name__)
@pytest.mark.parametrize("case", CASES)
def test_each_element_is_the_value_at_its_point(case, function):
    x, y, z = CASES[case]
    values = function(x, y, z)
    expected = pointwise(function, x, y, z)
    if expected.ndim == 0:
        assert type(values) is float and values == expected
    else:
        assert values.dtype == np.float64 and values.shape == expected.shape
        assert values.flags.c_contiguous and values.flags.writeable
        assert values.tobytes() == expected.tobytes()


@pytest.mark.parametrize(
    "x, y, z",
    [
        pytest.param(np.zeros(3), np.zeros(4), 0.0, id="lengths 3 and 4"),
        pytest.param(np.zeros((2, 3)), np.zeros((3, 2)), 0.0, id="2x3 against 3x2"),
    ],
)
def test_shapes_that_do_not_broadcast_are_refused(x, y, z):
    with pytest.raises(ValueError, match="could not be broadcast together"):
        pn.noise(x, y, z)

