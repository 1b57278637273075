// NumPy's broadcasting rules: shapes are aligned at their last axis, and along
// each axis the lengths agree or are 1 (the array is then repeated, here by a
// step of 0).

#include "CoordinateArrays.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace py = pybind11;

namespace NoisePython {

namespace {

using Float64Array = py::array_t<double>;

// A float64 array whose elements the views can step through: NumPy's
// conversion keeps an array that is already float64 as it is, which may be
// unaligned or step by a stride that is no whole number of elements (a field
// of a record array); those get an aligned copy.
Float64Array AsFloat64(py::handle value) {
    Float64Array array =
        py::array_t<double, py::array::forcecast>(py::reinterpret_borrow<py::object>(value));
    bool whole = reinterpret_cast<std::uintptr_t>(array.data()) % alignof(double) == 0;
    for (py::ssize_t axis = 0; axis < array.ndim(); ++axis)
        whole = whole && array.strides(axis) % static_cast<py::ssize_t>(sizeof(double)) == 0;
    if (!whole) array = py::module_::import("numpy").attr("array")(array, py::dtype::of<double>());
    return array;
}

// As NumPy writes a shape: "()", "(3,)", "(2,3)".
std::string ShapeText(const Float64Array& array) {
    std::string text;
    for (py::ssize_t axis = 0; axis < array.ndim(); ++axis)
        text += (axis > 0 ? "," : "") + std::to_string(array.shape(axis));
    return "(" + text + (array.ndim() == 1 ? ",)" : ")");
}

[[noreturn]] void RaiseNotBroadcastable(const std::array<Float64Array, 3>& arrays) {
    throw py::value_error("operands could not be broadcast together with shapes " +
                          ShapeText(arrays[0]) + " " + ShapeText(arrays[1]) + " " +
                          ShapeText(arrays[2]));
}

}  // namespace

CoordinateArrays BroadcastCoordinates(py::handle x, py::handle y, py::handle z) {
    CoordinateArrays result{{AsFloat64(x), AsFloat64(y), AsFloat64(z)}, {}, {}};
    const auto& arrays = result.arrays;
    const py::ssize_t ndim = std::max({arrays[0].ndim(), arrays[1].ndim(), arrays[2].ndim()});
    result.shape.assign(static_cast<std::size_t>(ndim), 1);
    for (const auto& array : arrays) {
        const py::ssize_t lead = ndim - array.ndim();
        for (py::ssize_t axis = 0; axis < array.ndim(); ++axis) {
            const auto length = static_cast<std::size_t>(array.shape(axis));
            std::size_t& broadcast = result.shape[static_cast<std::size_t>(lead + axis)];
            if (length == broadcast || length == 1) continue;
            if (broadcast != 1) RaiseNotBroadcastable(arrays);
            broadcast = length;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const auto& array = arrays[i];
        auto& view = result.views[i];
        view.data = array.data();
        view.strides.assign(static_cast<std::size_t>(ndim), 0);
        const py::ssize_t lead = ndim - array.ndim();
        for (py::ssize_t axis = 0; axis < array.ndim(); ++axis) {
            if (array.shape(axis) == 1) continue;
            view.strides[static_cast<std::size_t>(lead + axis)] =
                array.strides(axis) / static_cast<py::ssize_t>(sizeof(double));
        }
    }
    return result;
}

py::tuple IndexOf(std::size_t flat, const std::vector<std::size_t>& shape) {
    py::tuple index(shape.size());
    for (std::size_t axis = shape.size(); axis-- > 0;) {
        index[axis] = py::int_(flat % shape[axis]);
        flat /= shape[axis];
    }
    return index;
}

}  // namespace NoisePython
