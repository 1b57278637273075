"""Arguments are refused as NumPy's ufuncs refuse them: coordinates must be
real numbers, and each keyword of its type and range; the refusal is one
line naming the argument. Real numbers of every kind are taken."""

import datetime
import decimal

import numpy as np
import pytest

import perlin_noise as pn

REFUSED_COORDINATES = {
    "text": "1.5",
    "bytes": b"1.5",
    "None": None,
    "list with text": ["1.5", "abc"],
    "list with None": [1.0, None],
    "complex scalar": 1.5 + 0j,
    "complex array": np.array([1.5 + 0j]),
    "datetime64": np.datetime64("2020-01-01"),
    "timedelta64 array": np.array([3], dtype="m8[s]"),
    "datetime": datetime.datetime(2020, 1, 1),
    "Decimal": decimal.Decimal("1.5"),
    "object array of floats": np.array([1.5], dtype=object),
    "record array": np.zeros(2, dtype=[("x", "f8")]),
}


@pytest.mark.parametrize("argument", ["x", "y", "z"])
@pytest.mark.parametrize("case", REFUSED_COORDINATES)
def test_coordinates_that_are_no_real_numbers_are_refused(case, argument):
    xyz = {"x": 1.5, "y": 2.5, "z": 3.5} | {argument: REFUSED_COORDINATES[case]}
    with pytest.raises(TypeError, match=f"^{argument} must be real numbers") as refusal:
        pn.noise(**xyz)
    assert "\n" not in str(refusal.value)


@pytest.mark.parametrize(
    "value",
    [True, 3, np.int8(-3), np.uint64(7), np.float16(1.5), np.float32(2.5), np.longdouble(1.5),
     np.array([True, False]), np.arange(3, dtype=np.uint16), [1, 2.5], ((0.5,), (1.5,))],
    ids=repr,
)
def test_real_numbers_of_every_kind_are_the_float64_they_convert_to(value):
    expected = pn.noise(np.asarray(value, dtype=np.float64), 0.25, 0.75)
    assert np.array_equal(pn.noise(value, 0.25, 0.75), expected)


REFUSED_KEYWORDS = [
    ({"version": 2002.0}, TypeError),
    ({"version": True}, TypeError),
    ({"version": "2002"}, TypeError),
    ({"version": 2001}, ValueError),
    ({"octaves": 5.0}, TypeError),
    ({"octaves": None}, TypeError),
    ({"octaves": 2**31}, ValueError),
    ({"octaves": -(2**31) - 1}, ValueError),
    ({"persistence": "0.5"}, TypeError),
    ({"persistence": 0.5j}, TypeError),
    ({"persistence": None}, TypeError),
    ({"threads": 0}, ValueError),
    ({"threads": 1025}, ValueError),
    ({"threads": 2.0}, TypeError),
]


@pytest.mark.parametrize("scalar", [True, False], ids=["scalars", "array"])
@pytest.mark.parametrize("keyword, error", REFUSED_KEYWORDS, ids=lambda case: repr(case))
def test_keywords_of_the_wrong_type_or_range_are_refused_in_one_line(keyword, error, scalar):
    x = 1.5 if scalar else np.linspace(0.0, 1.0, 5)
    with pytest.raises(error) as refusal:
        pn.opnoise(x, 2.5, 3.5, **keyword)
    (name,) = keyword
    assert str(refusal.value).startswith(f"{name} must ")
    assert "\n" not in str(refusal.value)


def test_keywords_of_integer_and_float_kinds_are_taken():
    expected = pn.opnoise(1.5, 2.5, 3.5, version=1985, octaves=3, persistence=0.25)
    taken = pn.opnoise(
        1.5, 2.5, 3.5, version=np.int16(1985), octaves=np.uint8(3), persistence=np.float32(0.25)
    )
    assert taken == expected
    # The program clamps a count it can hold, as before.
    assert pn.opnoise(1.5, 2.5, 3.5, octaves=2**31 - 1) == pn.opnoise(1.5, 2.5, 3.5, octaves=32)
