"""perlin_noise.__version__ is the version the CMake project declares."""

import re
from pathlib import Path

import perlin_noise as pn

PROJECT = Path(__file__).resolve().parents[2] / "CMakeLists.txt"


def test_version_is_the_cmake_projects():
    declared = re.search(r"^project\(\w+ VERSION ([0-9.]+)", PROJECT.read_text(), re.M)
    assert declared is not None
    assert pn.__version__ == declared.group(1)
