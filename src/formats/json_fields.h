#pragma once
// Reading fields of JSON that may come from anywhere: a number is taken
// only when it is a whole number in its range (a fraction, 1e300 or a
// hundred-digit integer is refused, never cut or wrapped), and every
// failure says which field.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace quorvan {

struct JsonFieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

template <class Json>
std::int64_t wholeIn(const Json& j, std::int64_t lo, std::int64_t hi, const std::string& what) {
  if (j.is_number_unsigned()) {
    const std::uint64_t u = j.template get<std::uint64_t>();
    if (hi >= 0 && u <= static_cast<std::uint64_t>(hi) && static_cast<std::int64_t>(u) >= lo)
      return static_cast<std::int64_t>(u);
  } else if (j.is_number_integer()) {
    const std::int64_t v = j.template get<std::int64_t>();
    if (v >= lo && v <= hi) return v;
  }
  throw JsonFieldError(what + ": not a whole number in " + std::to_string(lo) + ".." + std::to_string(hi));
}

template <class Json>
std::int32_t int32Of(const Json& j, const std::string& what) {
  return static_cast<std::int32_t>(wholeIn(j, INT32_MIN, INT32_MAX, what));
}

template <class Json>
const Json& field(const Json& object, const char* name) {
  if (!object.is_object()) throw JsonFieldError("not a JSON object where " + std::string(name) + " was looked for");
  const auto it = object.find(name);
  if (it == object.end()) throw JsonFieldError("missing field " + std::string(name));
  return *it;
}

template <class Json>
const Json& arrayOf(const Json& j, std::size_t size, const std::string& what) {
  if (!j.is_array() || j.size() != size)
    throw JsonFieldError(what + ": not an array of " + std::to_string(size));
  return j;
}

}  // namespace quorvan
