"""The distribution table comes as plain Python data, and a period sampled
here falls inside its sampled quantiles' reach and its exact mean."""

import numpy as np

import perlin_noise as pn

ROWS = pn.distribution()


def test_every_function_has_every_statistic_as_an_ordered_pair_of_floats():
    functions = {"Perlin", "pPerlin", "noise2002", "noise1985", "opnoise2002", "opnoise1985"}
    statistics = {"mean", "variance", "q0.001", "q0.01", "q0.5", "q0.99", "q0.999"}
    assert {(row["function"], row["statistic"]) for row in ROWS} == {
        (f, s) for f in functions for s in statistics
    }
    for row in ROWS:
        assert type(row["lower"]) is float and type(row["upper"]) is float
        assert row["lower"] <= row["upper"]
        assert row["method"] == "exact" or row["method"].startswith("sampled ")


def test_a_sampled_period_agrees_with_the_median_and_mean_of_noise1985():
    rng = np.random.default_rng(7)
    x, y, z = rng.uniform(0, 256, size=(3, 200_000))
    values = pn.noise(x, y, z, version=1985)
    table = {row["statistic"]: row for row in ROWS if row["function"] == "noise1985"}
    # 200,000 points put the sample median within about 0.002 of the true one.
    assert table["q0.5"]["lower"] - 0.003 <= np.median(values) <= table["q0.5"]["upper"] + 0.003
    assert abs(values.mean() - table["mean"]["lower"]) < 0.003
