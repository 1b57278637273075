"""Which function of the compiled part computes gradient(function, ...), and
with which keywords: those of the named function, checked as the value
functions check them. A keyword the function does not take must keep its
default, so that a setting that would change nothing is not taken silently
for one that had an effect."""

from typing import Any, Callable

from . import _arguments, _core
from ._core import IMPROVED_VERSION, STANDARD_OCTAVES, STANDARD_PERSISTENCE
from ._evaluation import Gradients

GradientFunction = Callable[..., Gradients]

# Each function's gradient in the compiled part and the keywords it takes, in
# the order of its parameters there.
_GRADIENTS: dict[str, tuple[GradientFunction, tuple[str, ...]]] = {
    "perlin": (_core.perlin_gradient, ()),
    "pperlin": (_core.pperlin_gradient, ()),
    "noise": (_core.noise_gradient, ("version",)),
    "opnoise": (_core.opnoise_gradient, ("version", "octaves", "persistence")),
}
_DEFAULTS = {
    "version": IMPROVED_VERSION,
    "octaves": STANDARD_OCTAVES,
    "persistence": STANDARD_PERSISTENCE,
}
_TAKEN_BY = {"version": "'noise' and 'opnoise'", "octaves": "'opnoise'", "persistence": "'opnoise'"}


def gradient_call(
    function: Any, version: Any, octaves: Any, persistence: Any
) -> tuple[GradientFunction, tuple[Any, ...], float | None]:
    """The compiled function, its keywords' values, and the persistence of
    an octave sum (None for the others), which a fault's reason needs."""
    name = _arguments.function_name(function)
    keywords = {
        "version": _arguments.version(version),
        "octaves": _arguments.octaves(octaves),
        "persistence": _arguments.persistence(persistence),
    }
    core, taken = _GRADIENTS[name]
    for keyword, value in keywords.items():
        # != so that a NaN persistence counts as set.
        if keyword not in taken and value != _DEFAULTS[keyword]:
            raise TypeError(f"{keyword} applies only to {_TAKEN_BY[keyword]}, not to {name!r}")
    weight = keywords["persistence"] if "persistence" in taken else None
    return core, tuple(keywords[keyword] for keyword in taken), weight
