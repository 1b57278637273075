"""Type stubs of perlin_noise._core, the compiled part of perlin_noise."""

from typing import Final, TypeAlias, TypedDict, overload

import numpy as np
import numpy.typing as npt

IMPROVED_VERSION: Final[int]  # 2002
LATTICE_VERSION: Final[int]  # 1985

class NoiseFault(ArithmeticError):
    """A coordinate the noise cannot be evaluated at (no 64-bit integer part, or NaN).

    str() is the program's own message; index is the index of the first
    faulting element in the broadcast result, () for scalars.
    """

    index: tuple[int, ...]

class CertifiedExtreme(TypedDict):
    function: str  # "Perlin", "pPerlin", "noise2002" or "noise1985"
    extreme: str  # "max" or "min"
    domain: str  # e.g. "x,y,z>=0"
    lower: float
    upper: float
    witness: tuple[float, float, float]
    value: float

class DistributionRow(TypedDict):
    function: str  # "Perlin", "pPerlin", "noise2002", "noise1985", "opnoise2002", "opnoise1985"
    statistic: str  # "mean", "variance", "q0.001", "q0.01", "q0.5", "q0.99" or "q0.999"
    lower: float
    upper: float
    method: str  # "exact", or "sampled N"

_Scalar: TypeAlias = float | int
_Coordinates: TypeAlias = npt.ArrayLike

@overload
def perlin(x: _Scalar, y: _Scalar, z: _Scalar) -> float:
    """Raw improved noise of 2002, about [-1.03, 1.04], bit for bit the program's."""
@overload
def perlin(x: _Coordinates, y: _Coordinates, z: _Coordinates) -> npt.NDArray[np.float64] | float: ...

@overload
def pperlin(x: _Scalar, y: _Scalar, z: _Scalar) -> float:
    """Raw 3-D lattice noise of 1985, about [-0.83, 0.79], bit for bit the program's."""
@overload
def pperlin(x: _Coordinates, y: _Coordinates, z: _Coordinates) -> npt.NDArray[np.float64] | float: ...

@overload
def noise(x: _Scalar, y: _Scalar, z: _Scalar, *, version: int = 2002) -> float:
    """Normalized noise in [0, 1] of version 2002 or 1985, as the window draws it."""
@overload
def noise(
    x: _Coordinates, y: _Coordinates, z: _Coordinates, *, version: int = 2002
) -> npt.NDArray[np.float64] | float: ...

@overload
def opnoise(
    x: _Scalar,
    y: _Scalar,
    z: _Scalar,
    *,
    version: int = 2002,
    octaves: int = 5,
    persistence: float = 0.5,
) -> float:
    """Weighted mean of noise() over octaves of doubling frequency, in [0, 1].

    Octaves are clamped to 1..32 and persistence to [0, 1], as the program does.
    """
@overload
def opnoise(
    x: _Coordinates,
    y: _Coordinates,
    z: _Coordinates,
    *,
    version: int = 2002,
    octaves: int = 5,
    persistence: float = 0.5,
) -> npt.NDArray[np.float64] | float: ...

def certified_extremes() -> list[CertifiedExtreme]:
    """The proven lowest and highest values of Perlin, pPerlin and noise of both versions."""

def distribution() -> list[DistributionRow]:
    """Mean, variance and quantiles of each function over one period, as enclosures."""
