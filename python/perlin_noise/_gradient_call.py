"""Which function of the compiled part computes gradient(function, ...), and
with which keywords: those of the named function, checked as the value
functions check them. A keyword the function does not take must keep its
default, so that a setting that would change nothing is not taken silently
for one that had an effect."""

from typing import Any, Callable, NoReturn

from . import _arguments, _core
from ._core import IMPROVED_VERSION, STANDARD_OCTAVES, STANDARD_PERSISTENCE
from ._evaluation import Gradients

GradientFunction = Callable[..., Gradients]


def gradient_call(
    function: Any, version: Any, octaves: Any, persistence: Any
) -> tuple[GradientFunction, tuple[Any, ...], float | None]:
    """The compiled function, its keywords' values in the order of its
    parameters, and the persistence of an octave sum (None for the others),
    which a fault's reason needs. Spelt out rather than looked up in a
    table: loops call it by the million."""
    name = _arguments.function_name(function)
    checked_version = _arguments.version(version)
    checked_octaves = _arguments.octaves(octaves)
    weight = _arguments.persistence(persistence)
    if name == "opnoise":
        return _core.opnoise_gradient, (checked_version, checked_octaves, weight), weight
    # != so that a NaN persistence counts as set.
    if checked_octaves != STANDARD_OCTAVES:
        _refuse("octaves", "'opnoise'", name)
    if weight != STANDARD_PERSISTENCE:
        _refuse("persistence", "'opnoise'", name)
    if name == "noise":
        return _core.noise_gradient, (checked_version,), None
    if checked_version != IMPROVED_VERSION:
        _refuse("version", "'noise' and 'opnoise'", name)
    return (_core.perlin_gradient if name == "perlin" else _core.pperlin_gradient), (), None


def _refuse(keyword: str, taken_by: str, function: str) -> NoReturn:
    raise TypeError(f"{keyword} applies only to {taken_by}, not to {function!r}")
