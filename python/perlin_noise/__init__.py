"""The exact noise functions of the Perlin noise viewer, for NumPy.

perlin, pperlin, noise and opnoise take x, y and z as floats or arrays,
broadcast as NumPy does, and return the very values the program computes;
a fault raises NoiseFault. certified_extremes() gives the proven lowest and highest values of the
generators with a point where each is reached; distribution() the mean, variance and quantiles
of each function over one period.
"""

from ._core import (
    IMPROVED_VERSION,
    LATTICE_VERSION,
    NoiseFault,
    certified_extremes,
    distribution,
    noise,
    opnoise,
    perlin,
    pperlin,
)

__all__ = [
    "IMPROVED_VERSION",
    "LATTICE_VERSION",
    "NoiseFault",
    "certified_extremes",
    "distribution",
    "noise",
    "opnoise",
    "perlin",
    "pperlin",
]
