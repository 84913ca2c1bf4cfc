/*
 * Holds the binding helpers and the module entry point: the entry point registers one exception
 * translator, then binds the lab, tables and experiments in turn.
 */
#include "python/bindings.h"

namespace quorvan::python {

// Takes the GIL to ask Python for pending signals; the Interrupted it throws becomes
// KeyboardInterrupt below.
void checkSignals() {
  py::gil_scoped_acquire hold;
  if (PyErr_CheckSignals() != 0) throw Interrupted{};
}

// Bounds are inclusive: checkedRange("offset", 7, 0, 5) throws "offset must be in 0..5, not 7".
std::int64_t checkedRange(const char* name, std::int64_t value, std::int64_t lo, std::int64_t hi) {
  if (value < lo || value > hi) {
    std::string message(name);
    message.append(" must be in ").append(std::to_string(lo)).append("..").append(std::to_string(hi));
    message.append(", not ").append(std::to_string(value));
    throw py::value_error(message);
  }
  return value;
}

}  // namespace quorvan::python

PYBIND11_MODULE(_quorvan, m) {
  m.doc() = "The laboratory's native core; use the `quorvan` package.";
  namespace qp = quorvan::python;
  // An interrupted call has left Python's error set: it is raised as it is.
  // NOLINTNEXTLINE(performance-unnecessary-value-param): the translator's signature is pybind11's
  qp::py::register_exception_translator([](std::exception_ptr p) {
    // Other exception types go on to pybind11's remaining translators.
    try {
      if (p) std::rethrow_exception(p);
    } catch (const qp::Interrupted&) {
      if (!PyErr_Occurred()) PyErr_SetNone(PyExc_KeyboardInterrupt);
    } catch (const qp::WriteFailed& e) {
      PyErr_SetString(PyExc_OSError, e.message.c_str());
    }
  });
  qp::bindLab(m);
  qp::bindTables(m);
  qp::bindExperiments(m);
}
