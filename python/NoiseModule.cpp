// perlin_noise._core: the noise functions and their gradients over Python
// numbers and NumPy arrays, the fault as an exception, and the certified
// extremes and the distribution as plain data.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>

#include "BroadcastEvaluation.h"
#include "CertifiedExtremes.h"
#include "CertifiedLipschitz.h"
#include "CoordinateArrays.h"
#include "Distribution.h"
#include "FloatFault.h"
#include "NoiseBulk.h"
#include "NoiseUnit.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace NoisePython {

namespace {

// perlin_noise._core.Fault(message, index): a fault of the noise unit with the
// index of its element in the result, which the package turns into NoiseFault.
PyObject* faultType = nullptr;

[[noreturn]] void RaiseFault(const std::string& message, py::tuple index) {
    PyErr_SetObject(faultType, py::make_tuple(message, std::move(index)).ptr());
    throw py::error_already_set();
}

// A Python float or int (a NumPy float64 scalar is a float) takes the short
// way past NumPy; anything else becomes an array.
bool IsPlainNumber(py::handle value) {
    // PyLong_Check also accepts bool, a subclass of int, so True counts as 1. NumPy integer and
    // float32 scalars fail both checks and go through the arrays as zero-dimensional input.
    return PyFloat_Check(value.ptr()) || PyLong_Check(value.ptr());
}

double PlainNumber(py::handle value) {
    const double number = PyFloat_AsDouble(value.ptr());
    // PyFloat_AsDouble returns -1.0 on failure, which is also a valid coordinate, so only the
    // pending Python error tells them apart. An int too large for a double ends here with
    // OverflowError.
    if (number == -1.0 && PyErr_Occurred()) throw py::error_already_set();
    return number;
}

// Runs Python's signal handlers on the calling thread, so that Ctrl+C raises
// KeyboardInterrupt from inside a long call; true once one has raised.
bool PythonSignalRaised() {
    const py::gil_scoped_acquire held;
    return PyErr_CheckSignals() != 0;
}

// A value is a float, a gradient a tuple of three.
py::object PointResult(const Evaluation& evaluation, const double* components) {
    if (evaluation.quantity == Quantity::Gradient)
        return py::make_tuple(components[0], components[1], components[2]);
    return py::float_(components[0]);
}

py::object EvaluateScalars(const Evaluation& evaluation, double x, double y, double z) {
    try {
        if (evaluation.quantity == Quantity::Gradient) {
            const NoiseUnit::Gradient gradient = GradientAtPoint(evaluation, x, y, z);
            const double components[] = {gradient.dx, gradient.dy, gradient.dz};
            return PointResult(evaluation, components);
        }
        const double value = EvaluatePoint(evaluation, x, y, z);
        return PointResult(evaluation, &value);
    } catch (const Platform::Fault& fault) {
        RaiseFault(fault.message(), py::tuple());
    }
}

py::object Evaluate(const Evaluation& evaluation, py::handle x, py::handle y, py::handle z,
                    unsigned threads) {
    if (IsPlainNumber(x) && IsPlainNumber(y) && IsPlainNumber(z))
        return EvaluateScalars(evaluation, PlainNumber(x), PlainNumber(y), PlainNumber(z));
    const CoordinateArrays coordinates = BroadcastCoordinates(x, y, z);
    // A gradient's three components make the result's last axis.
    std::vector<py::ssize_t> shape(coordinates.shape.begin(), coordinates.shape.end());
    if (evaluation.quantity == Quantity::Gradient) shape.push_back(3);
    py::array_t<double> values(shape);
    std::optional<EvaluationFault> fault;
    try {
        const py::gil_scoped_release released;
        fault = EvaluateBroadcast(evaluation, coordinates.shape, coordinates.views,
                                  values.mutable_data(), threads, PythonSignalRaised);
    } catch (const EvaluationStopped&) {
        // The handler's exception (KeyboardInterrupt) is set; nothing is returned.
        throw py::error_already_set();
    }
    if (fault) RaiseFault(fault->message, IndexOf(fault->index, coordinates.shape));
    if (coordinates.shape.empty()) return PointResult(evaluation, values.data());
    return values;
}

// Each call builds a new list of new dicts, so a caller may change the result without affecting
// later calls.
py::list CertifiedExtremesData() {
    py::list rows;
    for (const NoiseUnit::CertifiedExtreme& row : NoiseUnit::CertifiedExtremes()) {
        rows.append(py::dict("function"_a = row.function, "extreme"_a = row.extreme,
                             "domain"_a = row.domain, "lower"_a = row.lower, "upper"_a = row.upper,
                             "witness"_a = py::make_tuple(row.x, row.y, row.z),
                             "value"_a = row.value));
    }
    return rows;
}

py::list CertifiedLipschitzData() {
    py::list rows;
    for (const NoiseUnit::CertifiedLipschitz& row : NoiseUnit::CertifiedLipschitzConstants()) {
        rows.append(py::dict("function"_a = row.function, "domain"_a = row.domain,
                             "lower"_a = row.lower, "upper"_a = row.upper,
                             "witness"_a = py::make_tuple(row.x, row.y, row.z),
                             "norm"_a = row.norm,
                             "continuous"_a = NoiseUnit::ContinuousOnDomain(row)));
    }
    return rows;
}

py::list DistributionData() {
    py::list rows;
    for (const NoiseUnit::DistributionStatistic& row : NoiseUnit::DistributionStatistics()) {
        rows.append(py::dict("function"_a = row.function, "statistic"_a = row.statistic,
                             "lower"_a = row.lower, "upper"_a = row.upper,
                             "method"_a = row.method));
    }
    return rows;
}

}  // namespace

}  // namespace NoisePython

PYBIND11_MODULE(_core, module) {
    using namespace NoisePython;
    using NoiseBulk::Function;
    using NoiseUnit::kImprovedVersion;

    // Fills the tables of the 1985 noise on this thread, so that later calls
    // from any number of threads only read them.
    NoiseBulk::Prepare();

    module.doc() =
        "The exact noise functions of the Perlin noise viewer and their gradients over NumPy "
        "arrays. The package perlin_noise checks the arguments and calls these with all of "
        "them, by position.";

    faultType = PyErr_NewExceptionWithDoc(
        "perlin_noise._core.Fault",
        "A fault of the noise unit: args are the program's message and the index of the "
        "first faulting element (() for scalars).",
        PyExc_ArithmeticError, nullptr);
    if (faultType == nullptr) throw py::error_already_set();
    module.add_object("Fault", py::handle(faultType));

    module.attr("IMPROVED_VERSION") = kImprovedVersion;
    module.attr("LATTICE_VERSION") = NoiseUnit::kLatticeVersion;
    module.attr("STANDARD_OCTAVES") = NoiseUnit::kStandardOctaves;
    module.attr("STANDARD_PERSISTENCE") = NoiseUnit::kStandardPersistence;

    // Each function twice, with the same arguments: its values under its own
    // name, its gradients under the name with "_gradient".
    const auto define = [](const char* name, Quantity quantity) {
        return quantity == Quantity::Gradient ? std::string(name) + "_gradient" : std::string(name);
    };
    for (const Quantity quantity : {Quantity::Value, Quantity::Gradient}) {
        module.def(define("perlin", quantity).c_str(),
                   [quantity](py::object x, py::object y, py::object z, unsigned threads) {
                       return Evaluate({Function::Perlin, kImprovedVersion, 0, 0.0, quantity}, x, y,
                                       z, threads);
                   });
        module.def(define("pperlin", quantity).c_str(),
                   [quantity](py::object x, py::object y, py::object z, unsigned threads) {
                       return Evaluate({Function::pPerlin, kImprovedVersion, 0, 0.0, quantity}, x,
                                       y, z, threads);
                   });
        module.def(
            define("noise", quantity).c_str(), [quantity](py::object x, py::object y, py::object z,
                                                          std::int32_t version, unsigned threads) {
                return Evaluate({Function::Noise, version, 0, 0.0, quantity}, x, y, z, threads);
            });
        module.def(define("opnoise", quantity).c_str(),
                   [quantity](py::object x, py::object y, py::object z, std::int32_t version,
                              std::int32_t octaves, double persistence, unsigned threads) {
                       return Evaluate(
                           {Function::OctaveNoise, version, octaves, persistence, quantity}, x, y,
                           z, threads);
                   });
    }
    module.def("certified_extremes", &CertifiedExtremesData);
    module.def("lipschitz", &CertifiedLipschitzData);
    module.def("distribution", &DistributionData);
}
