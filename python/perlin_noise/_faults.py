"""NoiseFault, the exception of a coordinate the noise cannot take, with the
program's own message and a reason in English."""

import math

INVALID_OPERATION = "不正な浮動小数点数演算命令"

# The program's messages in English, as its README translates them.
_ENGLISH = {
    INVALID_OPERATION: "invalid floating-point operation",
    "0 による浮動小数点数除算": "floating-point division by zero",
    "浮動小数点数のオーバーフロー": "floating-point overflow",
}


class NoiseFault(ArithmeticError):
    """A coordinate the noise cannot be evaluated at.

    message (also str()) is the program's own text; reason says in English
    what went wrong; index is the index of the first faulting element in the
    broadcast result (() for three scalars) and coordinates its (x, y, z).
    Pickles with all of these, so it crosses to and from worker processes.
    """

    __module__ = "perlin_noise"

    def __init__(
        self,
        message: str,
        index: tuple[int, ...] = (),
        coordinates: tuple[float, float, float] | None = None,
        reason: str | None = None,
    ) -> None:
        super().__init__(message)
        self.message = message
        self.index = index
        self.coordinates = coordinates
        self.reason = _ENGLISH.get(message, message) if reason is None else reason

    def __reduce__(self) -> tuple[type["NoiseFault"], tuple[object, ...]]:
        return type(self), (self.message, self.index, self.coordinates, self.reason)


def reason(
    message: str,
    coordinates: tuple[float, float, float],
    persistence: float | None,
) -> str:
    """What made the program raise `message` at `coordinates`, in English.
    `persistence` is the octave sum's, None for the other functions."""
    english = _ENGLISH.get(message, message)
    if message != INVALID_OPERATION:
        return english
    if persistence is not None and math.isnan(persistence):
        return f"{english}: persistence is NaN"
    if any(math.isnan(c) for c in coordinates):
        return f"{english}: a coordinate is NaN"
    if any(math.isinf(c) for c in coordinates):
        return f"{english}: a coordinate is infinite, so it has no 64-bit integer part"
    if persistence is not None:
        return (
            f"{english}: the coordinate has no 64-bit integer part at an octave's frequency "
            "(its magnitude times the frequency reaches about 2^63)"
        )
    return (
        f"{english}: the coordinate has no 64-bit integer part "
        "(its magnitude reaches about 2^63)"
    )
