"""A gradient's fault reaches Python as the value's does: NoiseFault with the
program's message, the index of the first faulting element in the broadcast
shape (without the components' axis), its coordinates and the reason. Masked
coordinates mask all three components and are neither computed nor faulted."""

import math

import numpy as np
import pytest

import perlin_noise as pn

N = 50_000  # long enough for several threads

CASES = {
    "NaN in a line": (np.array([0.5, 1.5, math.nan, 2.5]), 0.5, 0.5, (2,)),
    "2^63 in a plane": (np.array([[0.5, 1.5], [2.0**63, math.nan]]), 0.5, 0.5, (1, 0)),
    "NaN broadcast along an axis": (0.5, np.array([[1.0], [math.nan]]), np.zeros(3), (1, 0)),
    "first of two in different shares": (
        np.where(np.isin(np.arange(N), [N // 2 - 10, N - 10]), math.inf, np.linspace(0, 9, N)),
        0.5,
        0.5,
        (N // 2 - 10,),
    ),
    "scalars": (0.5, math.nan, 0.5, ()),
}


@pytest.mark.parametrize("function", ["perlin", "pperlin", "noise", "opnoise"])
@pytest.mark.parametrize("case", CASES)
def test_first_fault_is_raised_with_the_values_message_index_and_reason(case, function):
    x, y, z, index = CASES[case]
    with pytest.raises(pn.NoiseFault) as value_fault:
        getattr(pn, function)(x, y, z)
    with pytest.raises(pn.NoiseFault) as fault:
        pn.gradient(function, x, y, z)
    assert fault.value.index == index
    assert str(fault.value) == str(value_fault.value)
    assert fault.value.reason == value_fault.value.reason
    # repr, so that NaN equals NaN.
    assert repr(fault.value.coordinates) == repr(value_fault.value.coordinates)


def test_octave_scaling_beyond_the_64_bit_range_faults_where_the_value_does():
    x = np.array([1.0, 2.0**60, 3.0])
    assert all(math.isfinite(c) for c in pn.gradient("noise", 2.0**60, 0.0, 0.0))
    with pytest.raises(pn.NoiseFault) as fault:
        pn.gradient("opnoise", x, 0.0, 0.0)
    assert fault.value.index == (1,)
    assert "at an octave's frequency" in fault.value.reason


@pytest.mark.parametrize("x, index", [(0.5, ()), ([0.5, 1.5], (0,))], ids=["scalars", "array"])
def test_a_nan_persistence_is_the_programs_fault_at_the_first_point(x, index):
    with pytest.raises(pn.NoiseFault) as fault:
        pn.gradient("opnoise", x, 0.5, 0.5, persistence=math.nan)
    assert fault.value.reason.endswith("persistence is NaN")
    assert fault.value.index == index


GRID = np.linspace(-2.0, 2.0, 6)


def test_a_mask_covers_all_three_components_and_the_rest_are_the_plain_gradients():
    x = np.ma.array(GRID, mask=[1, 0, 0, 0, 0, 0])
    y = np.ma.array(GRID[:3, None], mask=[[0], [1], [0]])
    gradients = pn.gradient("opnoise", x, y, 0.5, version=1985)
    mask = np.ma.getmaskarray(x) | np.ma.getmaskarray(y)
    plain = pn.gradient("opnoise", x.data, y.data, 0.5, version=1985)
    assert isinstance(gradients, np.ma.MaskedArray) and gradients.shape == (3, 6, 3)
    assert np.array_equal(np.ma.getmaskarray(gradients), np.repeat(mask[..., None], 3, axis=-1))
    assert gradients.compressed().tobytes() == plain[~mask].tobytes()


def test_a_masked_nan_raises_nothing_and_an_unmasked_one_is_found_where_it_is():
    x = np.ma.array([[0.5, math.nan], [math.nan, 1.5]], mask=[[0, 1], [0, 0]])
    with pytest.raises(pn.NoiseFault) as fault:
        pn.gradient("noise", x, 0.5, 0.5)
    assert fault.value.index == (1, 0)
    x[1, 0] = np.ma.masked
    assert pn.gradient("noise", x, 0.5, 0.5).count() == 6


def test_masked_scalars_give_a_tuple_of_masked_or_of_floats():
    masked = pn.gradient("noise", np.ma.masked, 1.0, 2.0)
    assert type(masked) is tuple and all(c is np.ma.masked for c in masked) and len(masked) == 3
    assert pn.gradient("noise", np.ma.array(0.25), 0.0, 0.0) == pn.gradient("noise", 0.25, 0.0, 0.0)
