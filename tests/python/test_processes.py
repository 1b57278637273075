"""The public functions are plain Python functions: they have signatures,
pickle by reference, and so work with functools.partial, multiprocessing and
concurrent.futures; a NoiseFault raised in a worker process arrives whole."""

import functools
import inspect
import math
import multiprocessing
import pickle
from concurrent.futures import ProcessPoolExecutor

import numpy as np
import pytest

import perlin_noise as pn

FUNCTIONS = [
    pn.perlin,
    pn.pperlin,
    pn.noise,
    pn.opnoise,
    pn.gradient,
    pn.certified_extremes,
    pn.distribution,
    pn.set_default_threads,
    pn.default_threads,
]


@pytest.mark.parametrize("function", FUNCTIONS, ids=lambda f: f.__name__)
def test_every_public_function_pickles_by_reference(function):
    assert pickle.loads(pickle.dumps(function)) is function
    assert function.__module__ == "perlin_noise"


def test_signatures_name_the_arguments_and_defaults():
    parameters = inspect.signature(pn.opnoise).parameters
    assert list(parameters) == ["x", "y", "z", "version", "octaves", "persistence", "threads"]
    assert {name: p.default for name, p in parameters.items() if name not in "xyz"} == {
        "version": 2002, "octaves": 5, "persistence": 0.5, "threads": None
    }
    assert parameters["version"].kind is inspect.Parameter.KEYWORD_ONLY
    gradient = inspect.signature(pn.gradient).parameters
    assert list(gradient) == ["function", *parameters]
    assert all(gradient[name].default == p.default for name, p in parameters.items())


def test_a_partial_pickles_and_computes_the_same():
    line = functools.partial(pn.noise, y=1.5, z=2.5, version=1985)
    copy = pickle.loads(pickle.dumps(line))
    assert copy(0.25) == pn.noise(0.25, 1.5, 2.5, version=1985)


def test_a_fault_pickles_with_all_it_carries():
    with pytest.raises(pn.NoiseFault) as caught:
        pn.noise(np.array([[0.5, math.inf]]), 1.0, 1.0)
    copy = pickle.loads(pickle.dumps(caught.value))
    assert type(copy) is pn.NoiseFault
    assert (copy.message, copy.index, copy.coordinates, copy.reason, str(copy)) == (
        caught.value.message, (0, 1), (math.inf, 1.0, 1.0), caught.value.reason, copy.message
    )


X = np.linspace(-3.0, 3.0, 8)


def test_a_pool_maps_a_partial_and_an_executor_maps_a_function():
    with multiprocessing.Pool(2) as pool:
        mapped = pool.map(functools.partial(pn.opnoise, y=0.5, z=1.5, version=1985), list(X))
    assert mapped == [pn.opnoise(x, 0.5, 1.5, version=1985) for x in X]
    with ProcessPoolExecutor(2) as executor:
        rows = list(executor.map(pn.noise, [X, X + 1], [0.5, 1.5], [2.5, 3.5]))
        slopes = executor.submit(pn.gradient, "opnoise", X, 0.5, 1.5, version=1985).result()
        with pytest.raises(pn.NoiseFault) as caught:
            executor.submit(pn.perlin, [0.0, 2.0**63], 0.0, 0.0).result()
    assert rows[1].tobytes() == pn.noise(X + 1, 1.5, 3.5).tobytes()
    assert slopes.tobytes() == pn.gradient("opnoise", X, 0.5, 1.5, version=1985).tobytes()
    assert caught.value.index == (1,) and caught.value.coordinates == (2.0**63, 0.0, 0.0)
