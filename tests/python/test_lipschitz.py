"""The certified Lipschitz constants come as plain Python data: every row of
the checked-in table, in its order (a function may have rows for several
domains), each witness a point where the norm of the program's gradient is
the recorded norm, inside the enclosure, and where the function's slope,
measured apart from the gradient by one-sided differences of its values,
agrees."""

import math
from fractions import Fraction
from pathlib import Path

import pytest

import perlin_noise as pn

GRADIENTS = {
    "Perlin": lambda x, y, z: pn.gradient("perlin", x, y, z),
    "pPerlin": lambda x, y, z: pn.gradient("pperlin", x, y, z),
    "noise2002": lambda x, y, z: pn.gradient("noise", x, y, z, version=2002),
    "noise1985": lambda x, y, z: pn.gradient("noise", x, y, z, version=1985),
    "opnoise2002": lambda x, y, z: pn.gradient("opnoise", x, y, z, version=2002),
    "opnoise1985": lambda x, y, z: pn.gradient("opnoise", x, y, z, version=1985),
}

FUNCTIONS = {
    "Perlin": pn.perlin,
    "pPerlin": pn.pperlin,
    "noise2002": lambda x, y, z: pn.noise(x, y, z, version=2002),
    "noise1985": lambda x, y, z: pn.noise(x, y, z, version=1985),
    "opnoise2002": lambda x, y, z: pn.opnoise(x, y, z, version=2002),
    "opnoise1985": lambda x, y, z: pn.opnoise(x, y, z, version=1985),
}

ROWS = pn.lipschitz()

TABLE = Path(__file__).resolve().parents[2] / "noise" / "lipschitz.tsv"


def table_rows():
    """The table's rows as lipschitz() should give them, read by its header's
    column names."""
    header, *lines = TABLE.read_text(encoding="utf-8").splitlines()
    rows = []
    for line in filter(None, lines):  # as the build, which skips empty lines
        fields = dict(zip(header.split("\t"), line.split("\t")))
        numbers = {key: float.fromhex(fields[key]) for key in ("lower", "upper", "norm")}
        witness = tuple(float.fromhex(fields[axis]) for axis in "xyz")
        names = {"function": fields["function"], "domain": fields["domain"]}
        rows.append({**names, **numbers, "witness": witness})
    return rows


def test_the_rows_are_those_of_the_table_and_every_function_has_one():
    assert [{k: v for k, v in row.items() if k != "continuous"} for row in ROWS] == table_rows()
    assert {row["function"] for row in ROWS} == set(FUNCTIONS)
    keys = [(row["function"], row["domain"]) for row in ROWS]
    assert len(set(keys)) == len(keys)


def one_sided_slopes(f, point, axis, norm):
    """The slope along the axis from above and from below, each from values on
    that side alone (second order: -3 f(0) + 4 f(d) - f(2d)). A witness may
    lie next to a face that is a jump (below the 1985 lattice's origin) or a
    clamp's edge, where only the other side's slope is the gradient's. The
    step shrinks with the slope, whose curvature grows with it: the
    differences' truncation and rounding both stay near 1e-9 of the norm."""
    step = 2.0 ** (-20 - max(0, math.ceil(math.log2(norm))))

    def at(offset):
        p = list(point)
        p[axis] += offset
        return f(*p)

    return [(-3 * at(0.0) + 4 * at(d) - at(2 * d)) / (2 * d) for d in (step, -step)]


@pytest.mark.parametrize("row", ROWS, ids=lambda row: f"{row['function']} {row['domain']}")
def test_witness_slope_is_the_recorded_norm(row):
    assert all(type(row[key]) is float for key in ("lower", "upper", "norm"))
    assert type(row["witness"]) is tuple and all(type(c) is float for c in row["witness"])
    assert row["lower"] <= row["norm"] <= row["upper"]
    x, y, z = row["witness"]
    # The norm as the table rounds it: carried wider than double, rounded once.
    gx, gy, gz = (Fraction(c) for c in GRADIENTS[row["function"]](x, y, z))
    squared = gx * gx + gy * gy + gz * gz
    assert abs(Fraction(row["norm"]) ** 2 - squared) <= squared / 2**51
    f = FUNCTIONS[row["function"]]
    gradient = GRADIENTS[row["function"]](x, y, z)
    tolerance = 1e-6 * row["norm"]
    for axis in range(3):
        slopes = one_sided_slopes(f, row["witness"], axis, row["norm"])
        if min(abs(slope - gradient[axis]) for slope in slopes) <= tolerance:
            continue
        # Where the 1985 octaves extrapolate, the steepest points lie on the
        # edges of their clamps, and two octaves may meet theirs at the
        # witness from either side: each side then lacks one octave's slope,
        # which the gradient at the point (every octave unclamped) has. Only
        # there may neither side agree, and only where the sides differ.
        assert row["function"] == "opnoise1985" and row["domain"] != "x,y,z>=-256", (
            f"axis {axis}: {slopes} against {gradient[axis]}"
        )
        assert abs(slopes[0] - slopes[1]) > tolerance


def jump_points():
    """Where each function that is not continuous on its row's domain jumps:
    an octave's coordinate at a whole number below the 1985 lattice's origin
    (-4096), where truncation moves to the next cell, at points where noise()
    does not clamp on both sides."""
    points = {
        ("opnoise1985", "x,y,z>=-4096"): ((-2049.0, 0.3, 0.7), 0),  # octave 2 at -4098
        ("opnoise1985", "-4096<=x,y,z<4096"): ((-2049.0, 0.3, 0.7), 0),
        ("opnoise1985", "all x,y,z"): ((-5000.0, -2100.3, -2200.7), 0),
    }
    for row in ROWS:
        if row["function"] == "pPerlin" and "<-4096" in row["domain"]:
            below = [a for a, name in enumerate("xyz") if f"{name}<-4096" in row["domain"]]
            point = [0.3, 0.7, 0.45]
            for a in below:
                point[a] = -5000.0 if a == below[0] else -5000.1 - a
            points[(row["function"], row["domain"])] = (tuple(point), below[0])
    return points


def test_only_the_rows_marked_not_continuous_jump_and_each_does():
    """Across a face below -4096 the function changes by far more than upper
    times the step of one double; every other row is continuous."""
    points = jump_points()
    assert {(r["function"], r["domain"]) for r in ROWS if not r["continuous"]} == set(points)
    for row in ROWS:
        key = (row["function"], row["domain"])
        if key not in points:
            continue
        point, axis = points[key]
        after = list(point)
        after[axis] = math.nextafter(point[axis], math.inf)
        change = abs(FUNCTIONS[key[0]](*after) - FUNCTIONS[key[0]](*point))
        assert change > 1e6 * row["upper"] * (after[axis] - point[axis]), key
