"""How many threads an array call shares its work among: its threads=
keyword, else the module's default, else the CPUs this process may run on
(its affinity mask, which taskset, cgroups and batch schedulers narrow)."""

import os
from typing import Any

from . import _arguments

_default: int | None = None


def available_cpus() -> int:
    try:
        return len(os.sched_getaffinity(0))
    except (AttributeError, OSError):  # no affinity masks on this system
        return os.cpu_count() or 1


def set_default(threads: Any) -> None:
    global _default
    _default = None if threads is None else _arguments.threads(threads)


def default() -> int:
    if _default is not None:
        return _default
    return min(available_cpus(), _arguments.MAX_THREADS)


def for_call(threads: Any) -> int:
    return default() if threads is None else _arguments.threads(threads)
