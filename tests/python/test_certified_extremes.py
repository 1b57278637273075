"""The certified extremes come as plain Python data, and each witness
evaluates to its recorded value, inside its enclosure."""

import pytest

import perlin_noise as pn

FUNCTIONS = {
    "Perlin": pn.perlin,
    "pPerlin": pn.pperlin,
    "noise2002": lambda x, y, z: pn.noise(x, y, z, version=2002),
    "noise1985": lambda x, y, z: pn.noise(x, y, z, version=1985),
    "opnoise2002": lambda x, y, z: pn.opnoise(x, y, z, version=2002),
    "opnoise1985": lambda x, y, z: pn.opnoise(x, y, z, version=1985),
}

ROWS = pn.certified_extremes()


def test_every_function_has_its_lowest_and_highest():
    assert {(row["function"], row["extreme"]) for row in ROWS} == {
        (function, extreme) for function in FUNCTIONS for extreme in ("max", "min")
    }


@pytest.mark.parametrize(
    "row", ROWS, ids=lambda row: f"{row['function']} {row['extreme']} {row['domain']}"
)
def test_witness_evaluates_into_its_enclosure(row):
    assert all(type(row[key]) is float for key in ("lower", "upper", "value"))
    assert type(row["witness"]) is tuple and all(type(c) is float for c in row["witness"])
    value = FUNCTIONS[row["function"]](*row["witness"])
    assert value == row["value"]
    assert row["lower"] <= value <= row["upper"]
