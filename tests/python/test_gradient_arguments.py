"""gradient() names its function by one of four words and takes the keywords
of that function, checked as the value functions check them; a keyword the
function does not take must keep its default. Each refusal is one line that
names the argument."""

import math

import numpy as np
import pytest

import perlin_noise as pn

REFUSED_FUNCTIONS = [
    pytest.param("Perlin", ValueError, id="capitalized"),
    pytest.param("gradient", ValueError, id="another name"),
    pytest.param("", ValueError, id="empty"),
    pytest.param(pn.noise, TypeError, id="the value function"),
    pytest.param(None, TypeError, id="None"),
]


@pytest.mark.parametrize("function, error", REFUSED_FUNCTIONS)
def test_a_function_that_is_not_one_of_the_four_names_is_refused(function, error):
    with pytest.raises(error) as refusal:
        pn.gradient(function, 1.5, 2.5, 3.5)
    message = str(refusal.value)
    assert message.startswith("function must be ") and "\n" not in message
    assert "'perlin', 'pperlin', 'noise' or 'opnoise'" in message
    if isinstance(function, str):
        assert message.endswith(f"not {function!r}")


KEYWORDS_NOT_TAKEN = [
    pytest.param("perlin", {"version": 1985}, id="version of perlin"),
    pytest.param("pperlin", {"version": 1985}, id="version of pperlin"),
    pytest.param("noise", {"octaves": 3}, id="octaves of noise"),
    pytest.param("noise", {"persistence": 0.25}, id="persistence of noise"),
    pytest.param("pperlin", {"persistence": math.nan}, id="NaN persistence of pperlin"),
]


@pytest.mark.parametrize("scalar", [True, False], ids=["scalars", "array"])
@pytest.mark.parametrize("function, keyword", KEYWORDS_NOT_TAKEN)
def test_a_keyword_the_function_does_not_take_is_refused_unless_it_is_the_default(
    function, keyword, scalar
):
    x = 1.5 if scalar else np.linspace(0.0, 1.0, 5)
    with pytest.raises(TypeError) as refusal:
        pn.gradient(function, x, 2.5, 3.5, **keyword)
    (name,) = keyword
    assert str(refusal.value).startswith(f"{name} applies only to ")
    assert str(refusal.value).endswith(f"not to {function!r}")
    defaults = {"version": 2002, "octaves": 5, "persistence": 0.5}
    assert np.array_equal(
        pn.gradient(function, x, 2.5, 3.5, **defaults), pn.gradient(function, x, 2.5, 3.5)
    )


# As the value functions refuse them, whichever function takes or ignores them.
REFUSED_KEYWORDS = [
    pytest.param("perlin", {"version": "2002"}, TypeError, id="text version of perlin"),
    pytest.param("noise", {"version": 2001}, ValueError, id="version 2001"),
    pytest.param("opnoise", {"version": 2002.0}, TypeError, id="float version"),
    pytest.param("noise", {"octaves": 5.0}, TypeError, id="float octaves of noise"),
    pytest.param("opnoise", {"octaves": 2**31}, ValueError, id="octaves beyond 32 bits"),
    pytest.param("opnoise", {"persistence": "0.5"}, TypeError, id="text persistence"),
    pytest.param("opnoise", {"threads": 0}, ValueError, id="no threads"),
    pytest.param("perlin", {"threads": 2.0}, TypeError, id="float threads"),
]


@pytest.mark.parametrize("function, keyword, error", REFUSED_KEYWORDS)
def test_keywords_of_the_wrong_type_or_range_are_refused_in_one_line(function, keyword, error):
    with pytest.raises(error) as refusal:
        pn.gradient(function, np.linspace(0.0, 1.0, 5), 2.5, 3.5, **keyword)
    (name,) = keyword
    assert str(refusal.value).startswith(f"{name} must ")
    assert "\n" not in str(refusal.value)


@pytest.mark.parametrize("argument", ["x", "y", "z"])
def test_coordinates_that_are_no_real_numbers_are_refused(argument):
    xyz = {"x": 1.5, "y": 2.5, "z": 3.5} | {argument: ["1.5"]}
    with pytest.raises(TypeError, match=f"^{argument} must be real numbers"):
        pn.gradient("noise", **xyz)


def test_the_keywords_of_opnoise_are_those_of_its_value():
    # The program clamps octaves to 1..32 and persistence to [0, 1] for the
    # gradient as for the value.
    assert pn.gradient("opnoise", 1.5, 2.5, 3.5, octaves=2**31 - 1, persistence=7.0) == (
        pn.gradient("opnoise", 1.5, 2.5, 3.5, octaves=32, persistence=1.0)
    )
    assert pn.gradient(
        "opnoise", 1.5, 2.5, 3.5, version=np.int16(1985), octaves=np.uint8(3)
    ) == pn.gradient("opnoise", 1.5, 2.5, 3.5, version=1985, octaves=3)
