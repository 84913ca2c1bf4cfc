#pragma once
// The `quorvan` module's native part, `quorvan._quorvan`: thin bindings on
// the laboratory's own drivers and rooms. Arguments arrive checked by the
// pure-Python layer beside it (quorvan/*.py) and are checked here once
// more, so that a call from anywhere gets a ValueError or TypeError, never
// a crash. Long work runs with the interpreter's lock released.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace quorvan::python {

namespace py = pybind11;

void bindLab(py::module_& m);
void bindTables(py::module_& m);
void bindExperiments(py::module_& m);

// Thrown from a progress hook when Python has a signal pending
// (KeyboardInterrupt): it leaves the laboratory between two bursts of
// ticks, where stopping is safe, and becomes the Python error once the
// interpreter's lock is held again.
struct Interrupted {};

// A file that could not be written: an OSError with this message, which
// may be thrown with the interpreter's lock let go.
struct WriteFailed {
  std::string message;
};

// Run inside a long call with the lock released: takes the lock, lets
// Python handle pending signals and throws Interrupted when one raised.
void checkSignals();

// A C-contiguous array of `rows` x `cols` copied from `data`, laid out
// with `stride` elements between the starts of two rows.
template <typename T>
py::array_t<T> matrix(const T* data, std::size_t rows, std::size_t cols, std::size_t stride) {
  py::array_t<T> a({rows, cols});
  T* out = a.mutable_data();
  for (std::size_t r = 0; r < rows; ++r) std::memcpy(out + r * cols, data + r * stride, cols * sizeof(T));
  return a;
}

template <typename T>
py::array_t<T> vectorArray(const T* data, std::size_t n) {
  py::array_t<T> a(n);
  if (n > 0) std::memcpy(a.mutable_data(), data, n * sizeof(T));
  return a;
}

// An argument converted to T, or a TypeError that names it.
template <typename T>
T argument(const py::handle& value, const char* name) {
  try {
    return value.cast<T>();
  } catch (const py::cast_error&) {
    throw py::type_error(std::string(name) +
                         " has the wrong type: " + std::string(py::str(value.get_type())));
  }
}

// A whole number within [lo, hi], or a ValueError that names the argument.
std::int64_t checkedRange(const char* name, std::int64_t value, std::int64_t lo, std::int64_t hi);

}  // namespace quorvan::python
