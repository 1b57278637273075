"""The README's notebook example runs as written and prints the numbers it
shows; its plotting cell runs against a stand-in for matplotlib, which the
tests do not need."""

import doctest
import re
import sys
from pathlib import Path
from unittest import mock

import numpy as np

README = Path(__file__).resolve().parents[2] / "README.md"


def subplots(nrows=1, ncols=1, **options):
    """matplotlib's figure and grid of axes: one Axes, or an array of them."""
    axes = np.empty((nrows, ncols), dtype=object)
    for index in np.ndindex(axes.shape):
        axes[index] = mock.MagicMock()
    return mock.MagicMock(), axes.item() if axes.size == 1 else axes.squeeze()


def test_readme_example_prints_what_it_shows():
    text = README.read_text(encoding="utf-8")
    example = doctest.DocTestParser().get_doctest(text, {}, "README.md", str(README), 0)
    assert example.examples, "the README has no >>> example"
    runner = doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
    runner.run(example, clear_globs=False)
    assert runner.failures == 0

    plotting = [block for block in re.findall(r"```python\n(.*?)```", text, re.S) if "plt." in block]
    assert len(plotting) == 1
    stand_in = mock.MagicMock()
    stand_in.pyplot.subplots.side_effect = subplots
    with mock.patch.dict(sys.modules, {"matplotlib": stand_in, "matplotlib.pyplot": stand_in.pyplot}):
        exec(plotting[0], example.globs)
    assert stand_in.pyplot.subplots.called
