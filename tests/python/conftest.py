"""What the tests of perlin_noise share: the module's functions and gradients
by the names of the reference program's columns, and the reference values
and gradients themselves.

ctest runs them with PYTHONPATH at the build tree's package and
NOISE_REFERENCE naming the reference program (ReferenceValues.cpp), which
computes with the noise unit's C++ functions directly.
"""

import os
import subprocess

import pytest

import perlin_noise as pn

# The module's call for each column the reference program prints, in its order.
CALLS = {
    "perlin": pn.perlin,
    "pperlin": pn.pperlin,
    "noise 2002": pn.noise,
    "noise 1985": lambda x, y, z: pn.noise(x, y, z, version=1985),
    "opnoise 2002": pn.opnoise,
    "opnoise 1985": lambda x, y, z: pn.opnoise(x, y, z, version=1985),
    "opnoise 1985, 3 octaves, persistence 0.7": lambda x, y, z: pn.opnoise(
        x, y, z, version=1985, octaves=3, persistence=0.7
    ),
    "opnoise 2002, 40 octaves, persistence 2": lambda x, y, z: pn.opnoise(
        x, y, z, octaves=40, persistence=2.0
    ),
}


# The function and keywords of gradient() for each column, in the same order.
GRADIENTS = {
    "perlin": ("perlin", {}),
    "pperlin": ("pperlin", {}),
    "noise 2002": ("noise", {}),
    "noise 1985": ("noise", {"version": 1985}),
    "opnoise 2002": ("opnoise", {}),
    "opnoise 1985": ("opnoise", {"version": 1985}),
    "opnoise 1985, 3 octaves, persistence 0.7": (
        "opnoise", {"version": 1985, "octaves": 3, "persistence": 0.7}
    ),
    "opnoise 2002, 40 octaves, persistence 2": ("opnoise", {"octaves": 40, "persistence": 2.0}),
}


def gradient_of(column, x, y, z, **options):
    """The module's gradient of the column's function."""
    function, keywords = GRADIENTS[column]
    return pn.gradient(function, x, y, z, **keywords, **options)


class Fault(str):
    """A reference entry that is a fault: the program's message."""


def _reference_program():
    program = os.environ.get("NOISE_REFERENCE")
    if not program:
        pytest.fail("NOISE_REFERENCE must name the noise_reference program (ctest sets it)")
    return program


def _reference(points, options, parse):
    program = _reference_program()
    columns = subprocess.run(
        [program, "--columns"], check=True, capture_output=True, text=True
    ).stdout.splitlines()
    assert columns == list(CALLS) == list(GRADIENTS), "the reference program's columns differ"
    text = "".join(f"{float(x).hex()} {float(y).hex()} {float(z).hex()}\n" for x, y, z in points)
    lines = subprocess.run(
        [program, *options], input=text, check=True, capture_output=True, text=True,
        encoding="utf-8",
    ).stdout.splitlines()
    assert len(lines) == len(points)
    return [
        {
            name: Fault(entry[1:]) if entry.startswith("!") else parse(entry)
            for name, entry in zip(columns, line.split("\t"))
        }
        for line in lines
    ]


def reference_values(points):
    """The C++ values at each (x, y, z): one dict per point, column name to a
    float or a Fault."""
    return _reference(points, [], float.fromhex)


def reference_gradients(points):
    """The C++ gradients at each (x, y, z): one dict per point, column name to
    a tuple of three floats or a Fault."""
    return _reference(
        points, ["--gradients"], lambda entry: tuple(float.fromhex(c) for c in entry.split())
    )
