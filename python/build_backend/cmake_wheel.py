"""The build backend of the perlin_noise wheel: configures the project's CMake
build with only the noise unit, the bulk evaluator and the Python module,
installs the package into a staging folder and packs that folder as a wheel,
with the licence notices of what it holds.

An editable install (pip install -e .) builds the module into a build folder
that stays (build-editable/ in the checkout, or the build-dir setting) and
installs a wheel of two files: a .pth line that runs the finder, and the
finder, which loads the package's Python files from the checkout and its
compiled part and version from that build folder. So edits to the Python
files take effect at the next import; after a change to the C++ sources,
`cmake --build build-editable --target perlin_noise_core` (or pip install -e
again) builds the module anew.

Standard library only, so that pip needs nothing from an index to run it. The
hooks are those of PEP 517; pip calls them with the checkout as the current
folder.
"""

import base64
import csv
import hashlib
import io
import re
import shutil
import subprocess
import sys
import sysconfig
import tarfile
import tempfile
import zipfile
from pathlib import Path

NAME = "perlin_noise"
DIST_NAME = "perlin-noise"
SUMMARY = "The exact 3-D gradient noise of the Perlin noise viewer, for NumPy"

# The notices the wheel carries in its .dist-info/licenses/.
LICENSES = Path("python/licenses")

# What an sdist needs to build the wheel again.
SDIST_PATHS = [
    "pyproject.toml",
    "README.md",
    "CMakeLists.txt",
    "cmake",
    "platform/runtime",
    "noise",
    "bulk",
    "python",
]


def _version():
    text = Path("CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(\w+ VERSION (\d+\.\d+\.\d+)", text).group(1)


def _metadata():
    python = f"{sys.version_info.major}.{sys.version_info.minor}"
    licence_files = "".join(f"License-File: {path.name}\n" for path in sorted(LICENSES.iterdir()))
    return (
        "Metadata-Version: 2.1\n"
        f"Name: {DIST_NAME}\n"
        f"Version: {_version()}\n"
        f"Summary: {SUMMARY}\n"
        f"Requires-Python: =={python}.*\n"
        "Requires-Dist: numpy\n"
        f"{licence_files}"
    )


def _tag():
    interpreter = f"cp{sys.version_info.major}{sys.version_info.minor}"
    platform = sysconfig.get_platform().replace("-", "_").replace(".", "_")
    return f"{interpreter}-{interpreter}-{platform}"


def _dist_info():
    return f"{NAME}-{_version()}.dist-info"


def _run(command):
    print("+", " ".join(command), flush=True)
    subprocess.run(command, check=True)


def _configure_and_build(build):
    configure = [
        "cmake", "-S", ".", "-B", str(build),
        "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
        "-DNOISEVIEWER_BUILD_GUI=OFF",
        "-DNOISEVIEWER_BUILD_TESTS=OFF",
        "-DNOISEVIEWER_BUILD_BENCHMARKS=OFF",
        "-DNOISEVIEWER_BUILD_EXTREMES=OFF",
        "-DNOISEVIEWER_BUILD_PYTHON=ON",
        f"-DPython3_EXECUTABLE={sys.executable}",
        "-DNOISEVIEWER_PYTHON_INSTALL_DIR=.",
    ]
    if shutil.which("ninja"):
        configure += ["-G", "Ninja"]
    _run(configure)
    _run(["cmake", "--build", str(build), "--target", "perlin_noise_core"])


def _build_and_stage(stage, config_settings):
    """Builds the module and installs its package into `stage`."""
    build = Path((config_settings or {}).get("build-dir") or tempfile.mkdtemp(prefix="perlin-noise-"))
    try:
        _configure_and_build(build)
        _run(["cmake", "--install", str(build), "--component", "Python", "--prefix", str(stage), "--strip"])
    finally:
        if "build-dir" not in (config_settings or {}):
            shutil.rmtree(build, ignore_errors=True)


def _record_line(path, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return [path, f"sha256={digest}", str(len(data))]


def _write_wheel(wheel_directory, files):
    """Packs `files` (name in the wheel -> bytes) with the .dist-info folder
    and returns the wheel's file name."""
    dist_info = _dist_info()
    files = dict(files)
    files[f"{dist_info}/METADATA"] = _metadata().encode()
    files[f"{dist_info}/WHEEL"] = (
        "Wheel-Version: 1.0\n"
        f"Generator: {__name__}\n"
        "Root-Is-Purelib: false\n"
        f"Tag: {_tag()}\n"
    ).encode()
    for path in sorted(LICENSES.iterdir()):
        files[f"{dist_info}/licenses/{path.name}"] = path.read_bytes()
    wheel_name = f"{NAME}-{_version()}-{_tag()}.whl"
    record = io.StringIO()
    writer = csv.writer(record, lineterminator="\n")
    with zipfile.ZipFile(Path(wheel_directory) / wheel_name, "w", zipfile.ZIP_DEFLATED) as wheel:
        for name, data in files.items():
            wheel.writestr(name, data)
            writer.writerow(_record_line(name, data))
        writer.writerow([f"{dist_info}/RECORD", "", ""])
        wheel.writestr(f"{dist_info}/RECORD", record.getvalue())
    return wheel_name


# The editable install's finder; {source} and {built} are the package's
# folders in the checkout and in the build folder.
EDITABLE_FINDER = '''"""Loads perlin_noise from the checkout it was installed from (pip install -e):
its Python files from {source}, its compiled part and version from {built}."""

import importlib.abc
import importlib.util
import sys

SOURCE = {source!r}
BUILT = {built!r}


class _Finder(importlib.abc.MetaPathFinder):
    def find_spec(self, name, path=None, target=None):
        if name != "perlin_noise":
            return None
        return importlib.util.spec_from_file_location(
            name, SOURCE + "/__init__.py", submodule_search_locations=[SOURCE, BUILT]
        )


sys.meta_path.insert(0, _Finder())
'''


# --- PEP 517 hooks ----------------------------------------------------------


def get_requires_for_build_wheel(config_settings=None):
    return []


def get_requires_for_build_sdist(config_settings=None):
    return []


def prepare_metadata_for_build_wheel(metadata_directory, config_settings=None):
    folder = Path(metadata_directory) / _dist_info()
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "METADATA").write_text(_metadata(), encoding="utf-8")
    return folder.name


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    with tempfile.TemporaryDirectory(prefix="perlin-noise-stage-") as stage:
        _build_and_stage(Path(stage), config_settings)
        files = sorted(p for p in Path(stage).rglob("*") if p.is_file())
        if not any(p.name.startswith("_core.") and p.suffix == ".so" for p in files):
            raise RuntimeError("cmake --install put no compiled module into the wheel")
        return _write_wheel(
            wheel_directory, {p.relative_to(stage).as_posix(): p.read_bytes() for p in files}
        )


def get_requires_for_build_editable(config_settings=None):
    return []


def prepare_metadata_for_build_editable(metadata_directory, config_settings=None):
    return prepare_metadata_for_build_wheel(metadata_directory, config_settings)


def build_editable(wheel_directory, config_settings=None, metadata_directory=None):
    build = Path((config_settings or {}).get("build-dir") or "build-editable").resolve()
    _configure_and_build(build)
    built = build / "python" / NAME
    if not any(built.glob("_core.*.so")):
        raise RuntimeError(f"the build put no compiled module into {built}")
    finder = EDITABLE_FINDER.format(source=str(Path("python", NAME).resolve()), built=str(built))
    files = {
        f"_{NAME}_editable.py": finder.encode(),
        f"_{NAME}_editable.pth": f"import _{NAME}_editable\n".encode(),
    }
    return _write_wheel(wheel_directory, files)


def build_sdist(sdist_directory, config_settings=None):
    base = f"{NAME}-{_version()}"
    with tarfile.open(Path(sdist_directory) / f"{base}.tar.gz", "w:gz") as sdist:
        for path in SDIST_PATHS:
            sdist.add(path, arcname=f"{base}/{path}", filter=_without_caches)
        info = _metadata().encode()
        entry = tarfile.TarInfo(f"{base}/PKG-INFO")
        entry.size = len(info)
        sdist.addfile(entry, io.BytesIO(info))
    return f"{base}.tar.gz"


def _without_caches(entry):
    return None if "__pycache__" in entry.name else entry
