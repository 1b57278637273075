"""A masked coordinate gives a masked result, as NumPy's masked ufuncs do: an
element is masked where any coordinate is, masked elements are neither
computed nor faulted, and the rest are the plain values."""

import math

import numpy as np
import pytest

import perlin_noise as pn

GRID = np.linspace(-2.0, 2.0, 6)

CASES = {
    "one masked line": (np.ma.array(GRID, mask=[0, 1, 0, 0, 1, 0]), 0.5, 1.5),
    "masks broadcast together": (
        np.ma.array(GRID, mask=[1, 0, 0, 0, 0, 0]),
        np.ma.array(GRID[:3, None], mask=[[0], [1], [0]]),
        0.5,
    ),
    "nothing masked": (np.ma.array(GRID), GRID, 0.5),
    "everything masked": (np.ma.array(GRID, mask=True), 1.0, 2.0),
}


@pytest.mark.parametrize("case", CASES)
def test_the_mask_is_the_union_and_the_rest_are_the_plain_values(case):
    x, y, z = CASES[case]
    values = pn.opnoise(x, y, z, version=1985)
    mask = np.ma.getmaskarray(x) | np.ma.getmaskarray(y) | np.ma.getmaskarray(z)
    plain = pn.opnoise(np.ma.getdata(x), np.ma.getdata(y), np.ma.getdata(z), version=1985)
    assert isinstance(values, np.ma.MaskedArray) and values.dtype == np.float64
    assert np.array_equal(np.ma.getmaskarray(values), mask)
    assert values.compressed().tobytes() == plain[~mask].tobytes()


def test_a_masked_nan_raises_nothing_and_an_unmasked_one_is_found_where_it_is():
    x = np.ma.array([[0.5, math.nan], [math.nan, 1.5]], mask=[[0, 1], [0, 0]])
    with pytest.raises(pn.NoiseFault) as fault:
        pn.noise(x, 0.5, 0.5)
    assert fault.value.index == (1, 0)
    x[1, 0] = np.ma.masked
    assert pn.noise(x, 0.5, 0.5).count() == 2


def test_masked_scalars_give_masked_or_a_float():
    assert pn.noise(np.ma.masked, 1.0, 2.0) is np.ma.masked
    assert pn.noise(np.ma.array(0.25), 0.0, 0.0) == pn.noise(0.25, 0.0, 0.0)
