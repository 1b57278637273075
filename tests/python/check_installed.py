"""Checks that perlin_noise imports from the folder given, computes there and
carries the version given: python check_installed.py <folder> <version>.
Where the folder holds the package's wheel metadata, checks it too: the same
version, and the licence notices."""

import importlib.metadata
import sys
from pathlib import Path

import numpy as np

import perlin_noise as pn

folder = Path(sys.argv[1]).resolve()
version = sys.argv[2]
assert Path(pn.__file__).resolve().is_relative_to(folder), f"imported {pn.__file__}"
assert (folder / "perlin_noise" / "py.typed").is_file()
assert pn.__version__ == version, f"__version__ {pn.__version__}, expected {version}"
p = 1.53431
assert pn.noise(p, p, p) == 0.24771492754151858
assert pn.noise(np.full(3, p), p, p, version=1985).tolist() == [0.5655777403452796] * 3
slope = (-0.680734176910918, 0.4936260380012742, 0.15064941962364808)
assert pn.gradient("noise", p, p, p) == slope
if list(folder.glob("perlin_noise-*.dist-info")):
    wheel = importlib.metadata.distribution("perlin-noise")
    assert wheel.version == version, f"wheel version {wheel.version}"
    notices = {Path(file).name for file in wheel.files if "/licenses/" in f"/{file}"}
    assert notices == {"NOTICE", "Apache-2.0.txt"}, f"licence files {notices}"
print(f"perlin_noise {pn.__version__} from {pn.__file__}")
