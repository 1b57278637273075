#pragma once

// x, y and z as the module receives them (Python numbers, sequences, NumPy
// arrays of any real type) turned into float64 arrays and broadcast against
// each other by NumPy's rules, as views the evaluation walks without copying.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cstddef>
#include <vector>

#include "BroadcastEvaluation.h"

namespace NoisePython {

struct CoordinateArrays {
    // Kept alive while the views point into them.
    std::array<pybind11::array_t<double>, 3> arrays;
    std::vector<std::size_t> shape;
    std::array<StridedCoordinates, 3> views;
};

// Raises ValueError, with NumPy's wording, when the shapes do not broadcast,
// and NumPy's own error when a value is not a number.
CoordinateArrays BroadcastCoordinates(pybind11::handle x, pybind11::handle y, pybind11::handle z);

// The index in `shape` of the element at `flat` in C order, as a tuple.
pybind11::tuple IndexOf(std::size_t flat, const std::vector<std::size_t>& shape);

}  // namespace NoisePython
