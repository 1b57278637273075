"""Checks that perlin_noise imports from the folder given and computes there:
python check_installed.py <folder>."""

import sys
from pathlib import Path

import numpy as np

import perlin_noise as pn

folder = Path(sys.argv[1]).resolve()
assert Path(pn.__file__).resolve().is_relative_to(folder), f"imported {pn.__file__}"
assert (Path(pn.__file__).parent / "_core.pyi").is_file() and (folder / "perlin_noise" / "py.typed").is_file()
p = 1.53431
assert pn.noise(p, p, p) == 0.24771492754151858
assert pn.noise(np.full(3, p), p, p, version=1985).tolist() == [0.5655777403452796] * 3
print(f"perlin_noise from {pn.__file__}")
