#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_noise: one file per call worth starting from.

The fuzz target reads its input with libFuzzer's FuzzedDataProvider, which
takes integers from the end of the input, most significant byte first. So a
seed is the list of bytes in the order they are consumed, written reversed.
The order of the fields follows ConsumeCall in fuzz_noise.cpp.

    fuzz/make_noise_seeds.py fuzz/corpus/noise
"""

import math
import os
import struct
import sys

PERLIN, PPERLIN, NOISE, OPNOISE = range(4)


def unsigned(value, size):
    """The bytes of an integer in the order the provider consumes them."""
    value &= (1 << (8 * size)) - 1
    return [(value >> (8 * (size - 1 - i))) & 0xFF for i in range(size)]


def signed32(value):
    """A full-range int32: the provider adds the consumed value to INT32_MIN."""
    return unsigned(value + 2**31, 4)


def raw_double(value):
    """A double chosen bit for bit (the first way ConsumeDouble reads one)."""
    return [0] + unsigned(struct.unpack("<Q", struct.pack("<d", value))[0], 8)


def seed(function, x, y, z, version=2002, bounds=None, dimension=3, octaves=5,
         persistence=0.5):
    consumed = unsigned(function, 1)
    if version == 2002:
        consumed += [0]
    elif version == 1985:
        consumed += [1]
    else:
        consumed += [2] + signed32(version)
    if bounds is None:
        consumed += [1]
    else:
        consumed += [0] + raw_double(bounds[0]) + raw_double(bounds[1])
    consumed += [1] if dimension == 3 else [0] + signed32(dimension)
    if -2 <= octaves <= 34:
        consumed += [1] + unsigned(octaves + 2, 1)
    else:
        consumed += [0] + signed32(octaves)
    consumed += [1] if persistence == 0.5 else [0] + raw_double(persistence)
    for coordinate in (x, y, z):
        consumed += raw_double(coordinate)
    return bytes(reversed(consumed))


POINT = 1.53431
NAN = math.nan
SEEDS = {
    "noise_default_point": seed(NOISE, POINT, POINT, POINT),
    "noise_1985_default_point": seed(NOISE, POINT, POINT, POINT, version=1985),
    "noise_other_version": seed(NOISE, -0.5, 0.25, 3.5, version=2001),
    "opnoise_default_point": seed(OPNOISE, POINT, POINT, POINT),
    "opnoise_1985_default_point": seed(OPNOISE, POINT, POINT, POINT, version=1985),
    "perlin_negative_half": seed(PERLIN, -0.5, -0.5, -0.5),
    "perlin_two_to_63": seed(PERLIN, 2.0**63, 0.0, 0.0),
    "perlin_minus_two_to_63": seed(PERLIN, -2.0**63, 0.0, 0.0),
    "pperlin_half": seed(PPERLIN, 0.5, 0.5, 0.5, version=1985),
    "pperlin_below_shift": seed(PPERLIN, -4096.5, 0.5, 0.5, dimension=1),
    "pperlin_dimension_2": seed(PPERLIN, 0.5, 0.5, 1e19, dimension=2),
    "pperlin_1e19": seed(PPERLIN, 1e19, 0.0, 0.0),
    "noise_minus_two_to_63": seed(NOISE, -2.0**63, 0.0, 0.0),
    "noise_bounds_low_negative": seed(NOISE, 0.25, 0.0, 0.0, bounds=(-0.5, 0.6)),
    "noise_bounds_reversed": seed(NOISE, 0.25, 0.0, 0.0, bounds=(0.7, 0.2)),
    "noise_bounds_narrow": seed(NOISE, 0.25, 0.0, 0.0, bounds=(0.25, 0.75)),
    "noise_bounds_low_nan": seed(NOISE, 0.25, 0.0, 0.0, bounds=(NAN, 1.0)),
    "noise_bounds_high_nan": seed(NOISE, 0.25, 0.0, 0.0, bounds=(-1.0, NAN)),
    "noise_nan_coordinate": seed(NOISE, 0.25, NAN, 0.0),
    "opnoise_two_to_59": seed(OPNOISE, 2.0**59, 0.0, 0.0),
    "opnoise_ignored_huge_y": seed(OPNOISE, 0.5, 1e305, 0.0, version=1985, dimension=1),
    "opnoise_nan_persistence": seed(OPNOISE, 0.25, 0.0, 0.0, persistence=NAN,
                                    bounds=(0.7, 0.2)),
    "opnoise_octaves_clamped": seed(OPNOISE, 0.25, 0.0, 0.0, octaves=1000, persistence=3.0),
    "opnoise_octaves_negative": seed(OPNOISE, 0.25, 0.0, 0.0, octaves=-7, persistence=-2.0),
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
