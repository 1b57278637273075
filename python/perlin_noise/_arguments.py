"""The checks the public functions make before they call the compiled part.

Coordinates must be real numbers, as NumPy's ufuncs require: bool, integer or
floating-point scalars and arrays, and sequences of them. Strings and bytes,
which a cast to float64 would parse, None, which it would make NaN, and
object, date, time-span and complex values, which it would coerce or
truncate, are refused. Each keyword must be of its type and in its range. A
refusal is one line naming the argument.
"""

import numbers
import operator
from typing import Any

import numpy as np

from ._core import IMPROVED_VERSION, LATTICE_VERSION

# dtype kinds of real numbers: bool, signed and unsigned integer, floating-point.
_REAL_KINDS = frozenset("biuf")
# Taken as they are: the compiled part reads these without NumPy.
PLAIN_NUMBERS = frozenset({float, int, bool, np.float64})

_INT32_MIN, _INT32_MAX = -(2**31), 2**31 - 1
MAX_THREADS = 1024


def coordinate(name: str, value: Any) -> Any:
    """`value` as the compiled part takes it: a plain number as it is,
    anything else as a NumPy array of real numbers."""
    if type(value) in PLAIN_NUMBERS:
        return value
    array = np.asarray(value)
    if array.dtype.kind not in _REAL_KINDS:
        raise TypeError(
            f"{name} must be real numbers (bool, integer or floating-point), "
            f"not {_described(value, array)}"
        )
    return array


def _described(value: Any, array: np.ndarray[Any, Any]) -> str:
    if value is None:
        return "None"
    if isinstance(value, np.ndarray):
        return f"an array of {array.dtype}"
    if array.ndim == 0:
        return type(value).__name__
    return f"a {type(value).__name__} of {array.dtype}"


def _integer(name: str, value: Any, expected: str) -> int:
    # A bool is a flag, not a count; a float, even a whole one, is no integer.
    if isinstance(value, (bool, np.bool_)) or not hasattr(type(value), "__index__"):
        raise TypeError(f"{name} must be {expected}, not {type(value).__name__}")
    return operator.index(value)


def version(value: Any) -> int:
    if type(value) is int and value in (IMPROVED_VERSION, LATTICE_VERSION):
        return value
    number = _integer("version", value, "the integer 2002 or 1985")
    if number not in (IMPROVED_VERSION, LATTICE_VERSION):
        raise ValueError(f"version must be 2002 or 1985, not {number}")
    return number


def octaves(value: Any) -> int:
    if type(value) is int and _INT32_MIN <= value <= _INT32_MAX:
        return value
    number = _integer("octaves", value, "an integer")
    # The program's count is a 32-bit integer, which the sum then clamps to 1..32.
    if not _INT32_MIN <= number <= _INT32_MAX:
        raise ValueError(
            f"octaves must be a 32-bit integer (the sum clamps it to 1..32), not {number}"
        )
    return number


def persistence(value: Any) -> float:
    if type(value) is float:
        return value
    if isinstance(value, (bool, np.bool_)) or not isinstance(value, numbers.Real):
        raise TypeError(f"persistence must be a real number, not {type(value).__name__}")
    return float(value)


FUNCTION_NAMES = frozenset({"perlin", "pperlin", "noise", "opnoise"})


def function_name(value: Any) -> str:
    """The name by which gradient() is told its function."""
    if type(value) is str and value in FUNCTION_NAMES:
        return value
    names = "'perlin', 'pperlin', 'noise' or 'opnoise'"
    if not isinstance(value, str):
        raise TypeError(f"function must be the name {names}, not {type(value).__name__}")
    if value not in FUNCTION_NAMES:
        raise ValueError(f"function must be {names}, not {value!r}")
    return value


def threads(value: Any) -> int:
    number = _integer("threads", value, "an integer or None")
    if not 1 <= number <= MAX_THREADS:
        raise ValueError(f"threads must be from 1 to {MAX_THREADS}, not {number}")
    return number
