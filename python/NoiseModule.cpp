// perlin_noise._core: the noise functions over Python numbers and NumPy
// arrays, the fault as an exception, and the certified extremes as plain data.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <thread>

#include "BroadcastEvaluation.h"
#include "CertifiedExtremes.h"
#include "CoordinateArrays.h"
#include "Distribution.h"
#include "FloatFault.h"
#include "NoiseBulk.h"
#include "NoiseUnit.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace NoisePython {

namespace {

// perlin_noise.NoiseFault, made when the module is imported.
PyObject* noiseFaultType = nullptr;

// Needs the GIL, since it creates Python objects. The exception is built by calling its type with
// the message alone, so str() gives just that text, and the index is added as an attribute
// afterwards.
[[noreturn]] void RaiseNoiseFault(const std::string& message, py::tuple index) {
    py::object error = py::reinterpret_borrow<py::object>(noiseFaultType)(message);
    error.attr("index") = std::move(index);
    PyErr_SetObject(noiseFaultType, error.ptr());
    // error_already_set takes over Python's current error when it is constructed, so
    // PyErr_SetObject has to run first.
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

// Three plain numbers are evaluated directly. A single array among the arguments sends all three
// through broadcasting, which yields a new array or one fault.
py::object Evaluate(const Evaluation& evaluation, py::handle x, py::handle y, py::handle z) {
    if (IsPlainNumber(x) && IsPlainNumber(y) && IsPlainNumber(z)) {
        const double xs = PlainNumber(x), ys = PlainNumber(y), zs = PlainNumber(z);
        try {
            return py::float_(EvaluatePoint(evaluation, xs, ys, zs));
        } catch (const Platform::Fault& fault) {
            RaiseNoiseFault(fault.message(), py::tuple());
        }
    }
    // Owns the arrays that the views point into, so it must outlive the evaluation below.
    const CoordinateArrays coordinates = BroadcastCoordinates(x, y, z);
    // A new array without explicit strides is C-contiguous, as the evaluator needs because it
    // writes by flat index. An empty shape still gives one element.
    py::array_t<double> values(
        std::vector<py::ssize_t>(coordinates.shape.begin(), coordinates.shape.end()));
    // Declared outside the scope below so that the fault is raised only once the GIL is held
    // again.
    std::optional<EvaluationFault> fault;
    {
        // Nothing in this scope may create a Python object or change a reference count.
        // hardware_concurrency() may return 0, which EvaluateBroadcast treats as one thread.
        const py::gil_scoped_release released;
        fault = EvaluateBroadcast(evaluation, coordinates.shape, coordinates.views,
                                  values.mutable_data(), std::thread::hardware_concurrency());
    }
    // For shape (2, 3) a fault at flat index 4 becomes (1, 1): 4 % 3 = 1, then 4 / 3 = 1 and 1 % 2
    // = 1.
    if (fault) RaiseNoiseFault(fault->message, IndexOf(fault->index, coordinates.shape));
    // Zero-dimensional inputs, such as a float32 scalar, end up here and return a float like plain
    // numbers do.
    if (coordinates.shape.empty()) return py::float_(*values.data());
    return values;
}

// Runs while the Evaluation is being built, so a bad version is reported before any coordinate is
// converted. The message spells out both years and must change along with the constants.
std::int32_t CheckedVersion(std::int32_t version) {
    if (version != NoiseUnit::kImprovedVersion && version != NoiseUnit::kLatticeVersion)
        throw py::value_error("version must be 2002 or 1985, not " + std::to_string(version));
    return version;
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

py::list DistributionData() {
    py::list rows;
    for (const NoiseUnit::DistributionStatistic& row : NoiseUnit::DistributionStatistics()) {
        rows.append(py::dict("function"_a = row.function, "statistic"_a = row.statistic,
                             "lower"_a = row.lower, "upper"_a = row.upper,
                             "method"_a = row.method));
    }
    return rows;
}

// The text starts with a line break, which together with the one Doc adds leaves a blank line
// between summary and body.
constexpr const char* kCoordinatesDoc = R"(
x, y, z: floats or array-likes, broadcast against each other as NumPy does.

Returns a float when all three are scalars, otherwise a float64 array of the
broadcast shape; bit for bit the value of the program's own function. Large
arrays are shared among all cores with the GIL released.

Raises NoiseFault (with the program's message and the index of the first
faulting element) for a coordinate with no 64-bit integer part or a NaN;
no partial result is returned.)";

// pybind11 keeps the pointer of a docstring, so each lives as long as the module.
const char* Doc(const char* summary) {
    // A list never moves its elements as it grows, so pointers handed out earlier stay valid; a
    // vector could relocate the strings.
    static std::list<std::string> docs;
    return docs.emplace_back(std::string(summary) + "\n" + kCoordinatesDoc).c_str();
}

}  // namespace

}  // namespace NoisePython

// Runs on import. An exception thrown in here makes the import fail.
PYBIND11_MODULE(_core, module) {
    using namespace NoisePython;
    using NoiseBulk::Function;
    using NoiseUnit::kImprovedVersion, NoiseUnit::kStandardOctaves, NoiseUnit::kStandardPersistence;

    // Fills the tables of the 1985 noise on this thread, so that later calls
    // from any number of threads only read them.
    NoiseBulk::Prepare();

    module.doc() = "The exact noise functions of the Perlin noise viewer.";

    // The global keeps the reference returned here, and add_object takes another for the module,
    // so the type survives even if the module attribute is deleted. With ArithmeticError as base,
    // callers can catch it without naming NoiseFault.
    noiseFaultType = PyErr_NewExceptionWithDoc(
        "perlin_noise.NoiseFault",
        "A coordinate the noise cannot be evaluated at. str() is the program's own "
        "message; index is the index of the first faulting element (() for scalars).",
        PyExc_ArithmeticError, nullptr);
    if (noiseFaultType == nullptr) throw py::error_already_set();
    module.add_object("NoiseFault", py::handle(noiseFaultType));

    module.attr("IMPROVED_VERSION") = kImprovedVersion;
    module.attr("LATTICE_VERSION") = NoiseUnit::kLatticeVersion;

    module.def(
        "perlin",
        [](py::object x, py::object y, py::object z) {
            // The zeros for octaves and persistence are not read for this function: RowsCanBeBulk
            // tests the function first, so they do not rule out bulk rows.
            return Evaluate({Function::Perlin, kImprovedVersion, 0, 0.0}, x, y, z);
        },
        "x"_a, "y"_a, "z"_a,
        Doc("Raw improved noise of 2002, about [-1.03, 1.04]; truncation splits negative "
            "coordinates."));
    module.def(
        "pperlin",
        [](py::object x, py::object y, py::object z) {
            // EvaluatePoint chooses pPerlin by the function alone and passes it no version, so
            // kImprovedVersion does not select the 2002 noise here.
            return Evaluate({Function::pPerlin, kImprovedVersion, 0, 0.0}, x, y, z);
        },
        "x"_a, "y"_a, "z"_a, Doc("Raw 3-D lattice noise of 1985, about [-0.83, 0.79]."));
    module.def(
        "noise",
        [](py::object x, py::object y, py::object z, std::int32_t version) {
            // version is keyword-only, so a fourth positional argument raises TypeError.
            return Evaluate({Function::Noise, CheckedVersion(version), 0, 0.0}, x, y, z);
        },
        "x"_a, "y"_a, "z"_a, py::kw_only(), "version"_a = kImprovedVersion,
        Doc("Normalized noise in [0, 1] of the given version (2002 or 1985), as the window "
            "draws it."));
    module.def(
        "opnoise",
        [](py::object x, py::object y, py::object z, std::int32_t version, std::int32_t octaves,
           double persistence) {
            // Octaves and persistence are passed on unclamped. Any values other than the standard
            // pair make the evaluator go point by point, which is slower on long rows.
            return Evaluate({Function::OctaveNoise, CheckedVersion(version), octaves, persistence},
                            x, y, z);
        },
        "x"_a, "y"_a, "z"_a, py::kw_only(), "version"_a = kImprovedVersion,
        "octaves"_a = kStandardOctaves, "persistence"_a = kStandardPersistence,
        Doc("Weighted mean of noise() over octaves of doubling frequency, in [0, 1]. Octaves "
            "are clamped to 1..32 and persistence to [0, 1], as the program does."));
    module.def("certified_extremes", &CertifiedExtremesData,
               "The proven lowest and highest values of Perlin, pPerlin and noise of both "
               "versions: a list of dicts with function, extreme ('max' or 'min'), domain, "
               "the enclosure lower <= extreme <= upper, the witness (x, y, z) where it is "
               "reached, and value, the function's own result there.");
    module.def("distribution", &DistributionData,
               "The mean, variance and quantiles of Perlin, pPerlin, noise and opnoise of both "
               "versions over one period: a list of dicts with function, statistic ('mean', "
               "'variance', 'q0.001', 'q0.01', 'q0.5', 'q0.99', 'q0.999'), lower <= value <= "
               "upper (an enclosure of an exact result, or the 99.9 % interval of a sampled "
               "one), and method ('exact', or 'sampled N' with the number of points).");
}
