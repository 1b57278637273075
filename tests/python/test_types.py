"""The package's types pass a strict type checker (mypy, where it is
installed): the README's example as written, and the types a call returns,
a float for three scalars and a float64 array as soon as one coordinate is an
array or a sequence; a version other than 2002 or 1985 is a type error. gradient() gives a tuple
of three floats or a float64 array, and takes only the four names."""

import doctest
import importlib.util
import os
import re
import subprocess
import sys
from pathlib import Path

import pytest

import perlin_noise

README = Path(__file__).resolve().parents[2] / "README.md"

# The plotting cell's matplotlib is not needed to check the rest.
CONFIG = """\
[mypy]
strict = True
[mypy-matplotlib.*]
ignore_missing_imports = True
"""

CALLS = """\
from typing import assert_type

import numpy as np
import numpy.typing as npt

import perlin_noise as pn

Values = npt.NDArray[np.float64]
grid = np.linspace(0.0, 1.0, 5)
assert_type(pn.noise(1.5, 2, True), float)
assert_type(pn.noise(np.float32(1.5), np.int64(2), 3.0, version=1985), float)
assert_type(pn.opnoise(1.5, 2.5, 3.5, octaves=3, persistence=0.25, threads=2), float)
assert_type(pn.perlin(grid, 2.5, 3.5), Values)
assert_type(pn.pperlin(1.5, [2.5, 3.0], 3.5), Values)
assert_type(pn.noise(1.5, 2.5, [[3.5], [4.5]]), Values)
assert_type(pn.opnoise(grid, grid[:, None], 0.5, version=1985), Values)
assert_type(pn.gradient("noise", 1.5, 2, True, version=1985), tuple[float, float, float])
assert_type(pn.gradient("opnoise", grid, 2.5, 3.5, octaves=3, threads=2), Values)
assert_type(pn.gradient("perlin", 1.5, [2.5], 3.5), Values)
assert_type(pn.certified_extremes()[0]["witness"], tuple[float, float, float])
assert_type(pn.__version__, str)
pn.noise(1.5, 2.5, 3.5, version=2001)  # type: ignore[call-overload]
pn.noise("1.5", 2.5, 3.5)  # type: ignore[arg-type]
pn.gradient("Perlin", 1.5, 2.5, 3.5)  # type: ignore[call-overload]
"""


def readme_example():
    text = README.read_text(encoding="utf-8")
    session = "".join(example.source for example in doctest.DocTestParser().get_examples(text))
    blocks = re.findall(r"```python\n(.*?)```", text, re.S)
    (plotting,) = [block for block in blocks if "plt." in block]
    return session + "\n" + plotting


@pytest.mark.skipif(
    importlib.util.find_spec("mypy") is None, reason="no mypy for this interpreter (Debian: mypy)"
)
@pytest.mark.parametrize("source", [readme_example, lambda: CALLS], ids=["README example", "calls"])
def test_passes_mypy_strict(source, tmp_path):
    (tmp_path / "mypy.ini").write_text(CONFIG)
    (tmp_path / "checked.py").write_text(source())
    # The package is checked from where the tests import it, and strictly too.
    package = Path(perlin_noise.__file__).parents[1]
    result = subprocess.run(
        [sys.executable, "-m", "mypy", "--config-file", "mypy.ini", "checked.py"],
        cwd=tmp_path,
        env=os.environ | {"MYPYPATH": str(package)},
        capture_output=True,
        text=True,
    )
    assert result.returncode == 0, result.stdout + result.stderr
