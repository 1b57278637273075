"""A fault of the noise unit reaches Python as NoiseFault with the program's
own message and the index of the first faulting element in C order, however
the work was shared among threads, with its coordinates and the reason in
English; no result is returned."""

import math

import numpy as np
import pytest

import perlin_noise as pn

INVALID_OPERATION = "不正な浮動小数点数演算命令"
N = 50_000  # long enough for several threads


def with_faults(shape, faults):
    x = np.linspace(-10.0, 10.0, math.prod(shape)).reshape(shape)
    for index, value in faults.items():
        x[index] = value
    return x


CASES = {
    "NaN in a line": (with_faults((7,), {(4,): math.nan}), 0.5, 0.5, (4,)),
    "2^63 in a plane": (with_faults((3, 4), {(1, 2): 2.0**63}), 1.0, 1.0, (1, 2)),
    "NaN broadcast along an axis": (0.5, np.array([[1.0], [math.nan]]), np.zeros(3), (1, 0)),
    "first of two in one thread's share": (
        with_faults((N,), {(N // 8): math.inf, (N // 4): math.nan}), 0.5, 0.5, (N // 8,)
    ),
    "first of two in different shares": (
        with_faults((N,), {(N - 10): math.nan, (N // 2 - 10): -math.inf}), 0.5, 0.5, (N // 2 - 10,)
    ),
    "all points differ": (np.zeros(N), np.zeros(N), with_faults((N,), {(N - 1): math.nan}), (N - 1,)),
    "scalars": (0.5, math.nan, 0.5, ()),
}


@pytest.mark.parametrize("version", [2002, 1985])
@pytest.mark.parametrize("function", [pn.noise, pn.opnoise], ids=lambda f: f.__name__)
@pytest.mark.parametrize("case", CASES)
def test_first_fault_is_raised_with_message_and_index(case, function, version):
    x, y, z, index = CASES[case]
    with pytest.raises(pn.NoiseFault) as fault:
        function(x, y, z, version=version)
    assert str(fault.value) == INVALID_OPERATION
    assert fault.value.index == index
    assert isinstance(fault.value, ArithmeticError)


def test_octave_scaling_beyond_the_64_bit_range_faults_at_that_point():
    # 2^62 is a lattice coordinate, 2^63 after one doubling is not.
    x = np.array([1.0, 2.0**62, 3.0])
    assert math.isfinite(pn.noise(2.0**62, 0.0, 0.0))
    with pytest.raises(pn.NoiseFault) as fault:
        pn.opnoise(x, 0.0, 0.0)
    assert fault.value.index == (1,)


@pytest.mark.parametrize("version", [0, 2001, 2020, -1985])
def test_versions_other_than_2002_and_1985_are_refused(version):
    with pytest.raises(ValueError, match="version must be 2002 or 1985"):
        pn.noise(0.5, 0.5, 0.5, version=version)


INVALID = "invalid floating-point operation: "
# The faulting coordinate is x, which the array case puts last of four.
REASONS = [
    pytest.param(pn.noise, (math.nan, 0.5, 0.5), INVALID + "a coordinate is NaN", id="NaN"),
    pytest.param(
        pn.pperlin,
        (-math.inf, 0.5, 0.5),
        INVALID + "a coordinate is infinite, so it has no 64-bit integer part",
        id="infinity",
    ),
    pytest.param(
        pn.perlin,
        (2.0**63, 0.5, 0.5),
        INVALID + "the coordinate has no 64-bit integer part (its magnitude reaches about 2^63)",
        id="2^63",
    ),
    pytest.param(
        pn.opnoise,
        (2.0**60, 0.5, 0.5),
        INVALID + "the coordinate has no 64-bit integer part at an octave's frequency "
        "(its magnitude times the frequency reaches about 2^63)",
        id="2^60 in the octave sum",
    ),
]


@pytest.mark.parametrize("as_array", [False, True], ids=["scalars", "array"])
@pytest.mark.parametrize("function, point, reason", REASONS)
def test_fault_keeps_the_message_and_says_why_and_where_in_english(
    function, point, reason, as_array
):
    x, y, z = point
    if as_array:
        x = np.array([[0.25, 0.75], [1.25, x]])
    with pytest.raises(pn.NoiseFault) as fault:
        function(x, y, z)
    assert fault.value.message == str(fault.value) == INVALID_OPERATION
    assert fault.value.reason == reason
    assert fault.value.index == ((1, 1) if as_array else ())
    # repr, so that NaN equals NaN.
    assert repr(fault.value.coordinates) == repr(point)


@pytest.mark.parametrize(
    "x, index", [(0.5, ()), (np.array([0.5, 1.5]), (0,))], ids=["scalars", "array"]
)
def test_a_nan_persistence_is_the_programs_fault_at_the_first_point(x, index):
    with pytest.raises(pn.NoiseFault) as fault:
        pn.opnoise(x, 0.5, 0.5, persistence=math.nan)
    assert fault.value.reason == INVALID + "persistence is NaN"
    assert fault.value.index == index
