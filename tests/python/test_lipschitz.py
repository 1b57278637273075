"""The certified Lipschitz constants come as plain Python data: every row of
the checked-in table, in its order (a function may have rows for several
domains), each witness a point where the norm of the program's gradient is
the recorded norm, inside the enclosure, and where the function's slope,
measured apart from the gradient by central differences of its values,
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
    assert ROWS == table_rows()
    assert {row["function"] for row in ROWS} == set(FUNCTIONS)
    keys = [(row["function"], row["domain"]) for row in ROWS]
    assert len(set(keys)) == len(keys)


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
    step = 2.0**-20  # the differences' truncation and rounding both stay near 1e-9
    slope = (
        (f(x + step, y, z) - f(x - step, y, z)) / (2 * step),
        (f(x, y + step, z) - f(x, y - step, z)) / (2 * step),
        (f(x, y, z + step) - f(x, y, z - step)) / (2 * step),
    )
    assert math.hypot(*slope) == pytest.approx(row["norm"], rel=1e-6)
