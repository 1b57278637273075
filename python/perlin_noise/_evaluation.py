"""One call of a function of the compiled part over checked coordinates:
masked arrays keep their mask, and a fault becomes NoiseFault with the
coordinates where it arose. The function gives values (a float for a point)
or gradients (a tuple of three for a point, the components as an array's
last axis)."""

from typing import Any, Callable, TypeVar, cast

import numpy as np
import numpy.typing as npt

from . import _arguments, _core, _threads
from ._faults import NoiseFault, reason

Values = float | npt.NDArray[np.float64]
Gradients = tuple[float, float, float] | npt.NDArray[np.float64]
# What a function of _core, (x, y, z, *parameters, threads), returns.
Result = TypeVar("Result", Values, Gradients)


def evaluate(
    function: Callable[..., Result],
    xyz: tuple[Any, Any, Any],
    parameters: tuple[Any, ...] = (),
    threads: Any = None,
    persistence: float | None = None,
) -> Result:
    """function(x, y, z, *parameters, threads) over the coordinates `xyz`.
    `persistence` is the octave sum's, for a fault's reason."""
    x, y, z = xyz
    plain = _arguments.PLAIN_NUMBERS
    if type(x) in plain and type(y) in plain and type(z) in plain:
        # One point, for which no thread is started; the short way, since
        # loops call it by the million.
        checked = xyz
        count = 1 if threads is None else _arguments.threads(threads)
    elif any(isinstance(c, np.ma.MaskedArray) for c in xyz):
        return _evaluate_masked(function, xyz, parameters, threads, persistence)
    else:
        checked = (
            _arguments.coordinate("x", x),
            _arguments.coordinate("y", y),
            _arguments.coordinate("z", z),
        )
        count = _threads.for_call(threads)
    try:
        return function(*checked, *parameters, count)
    except _core.Fault as fault:
        message, index = fault.args
        at = _coordinates_at(checked, index)
        raise NoiseFault(message, index, at, reason(message, at, persistence)) from None


def _coordinates_at(checked: tuple[Any, ...], index: tuple[int, ...]) -> tuple[float, float, float]:
    shape = np.broadcast_shapes(*(np.shape(c) for c in checked))
    x, y, z = (
        float(np.broadcast_to(np.asarray(c, dtype=np.float64), shape)[index]) for c in checked
    )
    return x, y, z


def _evaluate_masked(
    function: Callable[..., Result],
    xyz: tuple[Any, Any, Any],
    parameters: tuple[Any, ...],
    threads: Any,
    persistence: float | None,
) -> Result:
    """As NumPy's masked ufuncs: an element is masked where any coordinate is,
    and only the others are computed (a masked NaN raises nothing). A
    gradient's three components are masked together."""
    data = tuple(
        _arguments.coordinate(name, c.data if isinstance(c, np.ma.MaskedArray) else c)
        for name, c in zip("xyz", xyz)
    )
    shape = np.broadcast_shapes(*(np.shape(d) for d in data))
    mask = np.zeros(shape, dtype=bool)
    for c in xyz:
        if isinstance(c, np.ma.MaskedArray):
            mask |= c.mask
    kept = ~mask
    # The unmasked elements as one line of points, in C order.
    px, py, pz = (np.broadcast_to(d, shape)[kept] for d in data)
    try:
        computed = evaluate(function, (px, py, pz), parameters, threads, persistence)
    except NoiseFault as fault:
        flat = np.flatnonzero(kept)[fault.index[0]]
        index = tuple(int(i) for i in np.unravel_index(flat, shape))
        raise NoiseFault(fault.message, index, fault.coordinates, fault.reason) from None
    # () for values, (3,) for gradients.
    components = np.shape(computed)[1:]
    values = np.zeros(shape + components, dtype=np.float64)
    values[kept] = computed
    if shape == ():
        if components:
            return cast(Result, tuple(np.ma.masked if mask else float(c) for c in values))
        return cast(Result, np.ma.masked if mask else float(values))
    result = values.view(np.ma.MaskedArray)
    result.mask = np.broadcast_to(mask.reshape(shape + (1,) * len(components)), values.shape)
    return cast(Result, result)
