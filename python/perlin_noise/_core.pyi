"""Type stubs of perlin_noise._core, the compiled part of perlin_noise.

The package's functions check their arguments and call these by position;
coordinates arrive as Python numbers or arrays of real numbers.
"""

from typing import Final, Literal

import numpy as np
import numpy.typing as npt

from ._table_rows import CertifiedExtreme, DistributionRow

IMPROVED_VERSION: Final[Literal[2002]]
LATTICE_VERSION: Final[Literal[1985]]
STANDARD_OCTAVES: Final[int]  # 5
STANDARD_PERSISTENCE: Final[float]  # 0.5

class Fault(ArithmeticError):
    """args: the program's message and the index of the first faulting element."""

    args: tuple[str, tuple[int, ...]]

_Values = float | npt.NDArray[np.float64]

def perlin(x: object, y: object, z: object, threads: int, /) -> _Values: ...
def pperlin(x: object, y: object, z: object, threads: int, /) -> _Values: ...
def noise(x: object, y: object, z: object, version: int, threads: int, /) -> _Values: ...
def opnoise(
    x: object,
    y: object,
    z: object,
    version: int,
    octaves: int,
    persistence: float,
    threads: int,
    /,
) -> _Values: ...

# The gradients (d/dx, d/dy, d/dz): a tuple for three scalars, otherwise an
# array with the components as its last axis.
_Gradients = tuple[float, float, float] | npt.NDArray[np.float64]

def perlin_gradient(x: object, y: object, z: object, threads: int, /) -> _Gradients: ...
def pperlin_gradient(x: object, y: object, z: object, threads: int, /) -> _Gradients: ...
def noise_gradient(
    x: object, y: object, z: object, version: int, threads: int, /
) -> _Gradients: ...
def opnoise_gradient(
    x: object,
    y: object,
    z: object,
    version: int,
    octaves: int,
    persistence: float,
    threads: int,
    /,
) -> _Gradients: ...
def certified_extremes() -> list[CertifiedExtreme]: ...
def distribution() -> list[DistributionRow]: ...
