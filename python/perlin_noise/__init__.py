"""The exact noise functions of the Perlin noise viewer, for NumPy.

perlin, pperlin, noise and opnoise take x, y and z as real numbers or arrays
of them, broadcast as NumPy does, and return the very values the program
computes: a float for three scalars, otherwise a float64 array (a masked
array when a coordinate is one). gradient("noise", x, y, z) and the others
give the program's exact gradients, (d/dx, d/dy, d/dz) as the last axis. A
coordinate the noise cannot take raises NoiseFault. Large arrays are shared
among threads with the GIL released, and Ctrl+C stops a call.
certified_extremes() gives the proven lowest and highest values of each
function with a point where each is reached, lipschitz() the proven largest
slope of each; distribution() the mean, variance and quantiles of each
function over one period.

Every public function is declared here, with its types and its docstring;
the modules beside this one check arguments (_arguments, _gradient_call),
evaluate (_evaluation, _core) and word faults (_faults).
"""

# Annotations stay text, so that help() and inspect.signature() show the
# aliases' names rather than their expansions.
from __future__ import annotations

from typing import Any, Callable, Literal, Sequence, TypeAlias, TypeVar, overload

import numpy as np
import numpy.typing as npt

from . import _arguments, _core, _threads
from ._core import IMPROVED_VERSION, LATTICE_VERSION, STANDARD_OCTAVES, STANDARD_PERSISTENCE
from ._evaluation import evaluate
from ._faults import NoiseFault
from ._gradient_call import gradient_call
from ._table_rows import CertifiedExtreme, DistributionRow, LipschitzRow
from ._version import __version__

__all__ = [
    "IMPROVED_VERSION",
    "LATTICE_VERSION",
    "CertifiedExtreme",
    "DistributionRow",
    "FunctionName",
    "LipschitzRow",
    "NoiseFault",
    "Version",
    "__version__",
    "certified_extremes",
    "default_threads",
    "distribution",
    "gradient",
    "lipschitz",
    "noise",
    "opnoise",
    "perlin",
    "pperlin",
    "set_default_threads",
]

Version: TypeAlias = Literal[1985, 2002]
# The functions gradient() differentiates.
FunctionName: TypeAlias = Literal["perlin", "pperlin", "noise", "opnoise"]

# What a coordinate may be: a real number, or an array or (nested) sequence of them.
_Real: TypeAlias = float | np.floating[Any] | np.integer[Any] | np.bool_
_RealArray: TypeAlias = npt.NDArray[np.floating[Any] | np.integer[Any] | np.bool_]
_Array: TypeAlias = (
    _RealArray
    | Sequence[_Real | _RealArray]
    | Sequence[Sequence[_Real | _RealArray]]
    | Sequence[Sequence[Sequence[_Real]]]
)
_Coordinate: TypeAlias = _Real | _Array
_Values: TypeAlias = float | npt.NDArray[np.float64]
_Gradients: TypeAlias = tuple[float, float, float] | npt.NDArray[np.float64]

_ARGUMENTS_DOC = """
x, y, z: real numbers (bool, integer or floating-point) or arrays or
sequences of them, broadcast against each other as NumPy does. Strings,
None, complex, date and object values raise TypeError.
"""

_VALUES_DOC = """
Returns a float for three scalars (and for 0-d arrays), otherwise a float64
array of the broadcast shape, bit for bit the program's own values. Where a
coordinate is a masked array, the result is one too: an element is masked
where any coordinate is, and masked elements are not computed.
"""

_COMPUTATION_DOC = """
threads: how many threads share a large array (default: default_threads(),
the CPUs this process may run on); 1 starts none. The GIL is released while
they compute, and Ctrl+C (KeyboardInterrupt) stops them within a fraction
of a second, with nothing returned.

Raises NoiseFault, with the program's message, an English reason, and the
index and coordinates of the first faulting element, for a coordinate with
no 64-bit integer part or a NaN; nothing half-computed is returned.
"""


_Function = TypeVar("_Function", bound=Callable[..., Any])


def _documented(summary: str, returns: str = _VALUES_DOC) -> Callable[[_Function], _Function]:
    def document(function: _Function) -> _Function:
        function.__doc__ = summary.strip() + "\n" + _ARGUMENTS_DOC + returns + _COMPUTATION_DOC
        return function

    return document


# Three scalars give a float, any array or sequence an array. The second
# overload takes scalars too, which the first has already matched; the type
# checker's warning of their overlap is silenced on the first, as NumPy's own
# stubs do.
@overload
def perlin(  # type: ignore[misc]
    x: _Real, y: _Real, z: _Real, *, threads: int | None = None
) -> float: ...
@overload
def perlin(
    x: _Coordinate, y: _Coordinate, z: _Coordinate, *, threads: int | None = None
) -> npt.NDArray[np.float64]: ...
@_documented(
    """
Raw improved noise of 2002. It lies in about [-1.03, 1.04] for x, y, z >= 0
(certified_extremes()); below 0 the truncation toward zero splits the cell
and the value leaves that range (-184.84 at (-0.5, -0.5, -0.5)), which is
why noise() of version 2002 takes the coordinates' magnitudes.
"""
)
def perlin(
    x: _Coordinate, y: _Coordinate, z: _Coordinate, *, threads: int | None = None
) -> _Values:
    return evaluate(_core.perlin, (x, y, z), (), threads)


@overload
def pperlin(  # type: ignore[misc]
    x: _Real, y: _Real, z: _Real, *, threads: int | None = None
) -> float: ...
@overload
def pperlin(
    x: _Coordinate, y: _Coordinate, z: _Coordinate, *, threads: int | None = None
) -> npt.NDArray[np.float64]: ...
@_documented(
    """
Raw 3-D lattice noise of 1985, in about [-0.83, 0.79] for x, y, z >= -4096
(certified_extremes()); below -4096 the truncation toward zero splits the
cell and the value may leave that range.
"""
)
def pperlin(
    x: _Coordinate, y: _Coordinate, z: _Coordinate, *, threads: int | None = None
) -> _Values:
    return evaluate(_core.pperlin, (x, y, z), (), threads)


@overload
def noise(  # type: ignore[misc]
    x: _Real, y: _Real, z: _Real, *, version: Version = 2002, threads: int | None = None
) -> float: ...
@overload
def noise(
    x: _Coordinate,
    y: _Coordinate,
    z: _Coordinate,
    *,
    version: Version = 2002,
    threads: int | None = None,
) -> npt.NDArray[np.float64]: ...
@_documented(
    """
Normalized noise in [0, 1] of the given version, 2002 (the default) or 1985,
as the window draws it. Any other version raises ValueError.
"""
)
def noise(
    x: _Coordinate,
    y: _Coordinate,
    z: _Coordinate,
    *,
    version: Version = IMPROVED_VERSION,
    threads: int | None = None,
) -> _Values:
    return evaluate(_core.noise, (x, y, z), (_arguments.version(version),), threads)


@overload
def opnoise(  # type: ignore[misc]
    x: _Real,
    y: _Real,
    z: _Real,
    *,
    version: Version = 2002,
    octaves: int = 5,
    persistence: float = 0.5,
    threads: int | None = None,
) -> float: ...
@overload
def opnoise(
    x: _Coordinate,
    y: _Coordinate,
    z: _Coordinate,
    *,
    version: Version = 2002,
    octaves: int = 5,
    persistence: float = 0.5,
    threads: int | None = None,
) -> npt.NDArray[np.float64]: ...
@_documented(
    """
Weighted mean of noise() over octaves of doubling frequency, in [0, 1]: the
window's sum of 5 octaves with persistence 0.5 by default. As the program
does, octaves (a 32-bit integer) is clamped to 1..32 and persistence to
[0, 1]; a NaN persistence is the program's invalid operation (NoiseFault).
"""
)
def opnoise(
    x: _Coordinate,
    y: _Coordinate,
    z: _Coordinate,
    *,
    version: Version = IMPROVED_VERSION,
    octaves: int = STANDARD_OCTAVES,
    persistence: float = STANDARD_PERSISTENCE,
    threads: int | None = None,
) -> _Values:
    weight = _arguments.persistence(persistence)
    parameters = (_arguments.version(version), _arguments.octaves(octaves), weight)
    return evaluate(_core.opnoise, (x, y, z), parameters, threads, persistence=weight)


@overload
def gradient(  # type: ignore[misc]
    function: FunctionName,
    x: _Real,
    y: _Real,
    z: _Real,
    *,
    version: Version = 2002,
    octaves: int = 5,
    persistence: float = 0.5,
    threads: int | None = None,
) -> tuple[float, float, float]: ...
@overload
def gradient(
    function: FunctionName,
    x: _Coordinate,
    y: _Coordinate,
    z: _Coordinate,
    *,
    version: Version = 2002,
    octaves: int = 5,
    persistence: float = 0.5,
    threads: int | None = None,
) -> npt.NDArray[np.float64]: ...
@_documented(
    """
The exact gradient (d/dx, d/dy, d/dz) of a function: "perlin", "pperlin",
"noise" or "opnoise" (any other name raises ValueError), with the keywords
of that function. version applies to noise and opnoise only, octaves and
persistence to opnoise only; with another function such a keyword must keep
its default (any other value raises TypeError), since it would change
nothing. Where a function is not differentiable (a cell face, the fold of
noise() of 2002 at 0, the clamp's edge) it is the one-sided derivative the
program defines; where the clamp acts, 0. A point faults as the function's
value faults there.
""",
    returns="""
Returns a tuple of three floats for three scalars (and for 0-d arrays),
otherwise a float64 array of the broadcast shape with one more axis of
length 3, the components, bit for bit the program's own gradients. Where a
coordinate is a masked array, the result is one too: all three components
of an element are masked where any coordinate is, and are not computed.
""",
)
def gradient(
    function: FunctionName,
    x: _Coordinate,
    y: _Coordinate,
    z: _Coordinate,
    *,
    version: Version = IMPROVED_VERSION,
    octaves: int = STANDARD_OCTAVES,
    persistence: float = STANDARD_PERSISTENCE,
    threads: int | None = None,
) -> _Gradients:
    core, parameters, weight = gradient_call(function, version, octaves, persistence)
    return evaluate(core, (x, y, z), parameters, threads, persistence=weight)


def certified_extremes() -> list[CertifiedExtreme]:
    """The proven lowest and highest values of Perlin, pPerlin, noise and
    opnoise of both versions: a list of dicts with function, extreme ('max' or
    'min'), domain, the enclosure lower <= extreme <= upper, the witness
    (x, y, z) where it is reached, and value, the function's own result there."""
    return _core.certified_extremes()


def lipschitz() -> list[LipschitzRow]:
    """The proven Lipschitz constants of Perlin, pPerlin, noise and opnoise of
    both versions: a list of dicts with function, domain, the enclosure
    lower <= L <= upper of the largest Euclidean norm of the gradient the
    program computes on domain, the witness (x, y, z) and norm, the gradient's
    norm there, and continuous, whether the function is continuous on domain;
    one row for each function and domain, and a function may have several
    domains. Where continuous is True the function moves by at most upper
    times the distance between two points of its domain, up to the rounding of
    its values; where it is False (the 1985 functions where a coordinate, of
    some octave, lies below -4096) truncation makes the function jump across
    cell faces, and upper bounds only its slope between them."""
    return _core.lipschitz()


def distribution() -> list[DistributionRow]:
    """The mean, variance and quantiles of Perlin, pPerlin, noise and opnoise of
    both versions over one period: a list of dicts with function, statistic
    ('mean', 'variance', 'q0.001', 'q0.01', 'q0.5', 'q0.99', 'q0.999'),
    lower <= value <= upper (an enclosure of an exact result, or the 99.9 %
    interval of a sampled one), and method ('exact', or 'sampled N' with the
    number of points)."""
    return _core.distribution()


def set_default_threads(threads: int | None) -> None:
    """Sets how many threads a call shares a large array among when it is
    given no threads= (1 to 1024); None goes back to the CPUs this process may
    run on. It holds for the whole process."""
    _threads.set_default(threads)


def default_threads() -> int:
    """The number of threads a call without threads= uses: the one set by
    set_default_threads(), else the CPUs in this process's affinity mask."""
    return _threads.default()
