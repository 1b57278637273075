"""The rows of the two tables the module gives as plain data."""

from typing import TypedDict


class CertifiedExtreme(TypedDict):
    """A proven lowest or highest value: lower <= extreme <= upper, reached at witness."""

    function: str  # "Perlin", "pPerlin", "noise2002", "noise1985", "opnoise2002" or "opnoise1985"
    extreme: str  # "max" or "min"
    domain: str  # e.g. "x,y,z>=0"
    lower: float
    upper: float
    witness: tuple[float, float, float]
    value: float  # the function's own result at the witness


class LipschitzRow(TypedDict):
    """A proven Lipschitz constant: the largest norm of the gradient the program
    computes on domain lies in [lower, upper]; at witness the norm is norm."""

    function: str  # "Perlin", "pPerlin", "noise2002", "noise1985", "opnoise2002" or "opnoise1985"
    domain: str  # e.g. "x,y,z>=0"
    lower: float
    upper: float
    witness: tuple[float, float, float]
    norm: float  # the gradient's norm at the witness
    continuous: bool  # only then is upper a Lipschitz constant of the function itself


class DistributionRow(TypedDict):
    """A statistic of one function over one period: lower <= value <= upper."""

    function: str  # "Perlin", "pPerlin", "noise2002", "noise1985", "opnoise2002", "opnoise1985"
    statistic: str  # "mean", "variance", "q0.001", "q0.01", "q0.5", "q0.99" or "q0.999"
    lower: float
    upper: float
    method: str  # "exact", or "sampled N"
