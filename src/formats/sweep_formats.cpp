/*
 * Reads a sweep's JSON spec into a SweepSpec, checking every field, and writes specs, points and
 * outcomes back as ordered JSON. A list field may be a single value or an array, and a missing
 * field keeps SweepSpec's default. sweepPointKey checks a stored outcome against the point that
 * the spec itself generates at the same index. It accepts the outcome only when every setting
 * agrees and its counts are in range, and it returns the index as the key.
 */
#include "formats/sweep_formats.h"

#include <limits>

#include "lab/parse.h"

namespace quorvan {
namespace {

using OrderedJson = nlohmann::ordered_json;

template <typename T, typename Each>
std::vector<T> listOf(const OrderedJson& spec, const char* name, std::vector<T> fallback, Each each) {
  if (!spec.contains(name)) return fallback;
  const OrderedJson& v = spec[name];
  const OrderedJson list = v.is_array() ? v : OrderedJson::array({v});
  if (list.empty() || list.size() > kMaxSweepPoints)
    throw JsonFieldError(std::string(name) + ": 1 to 1000000 values");
  std::vector<T> out;
  for (const OrderedJson& item : list) out.push_back(each(item));
  return out;
}

// The mask is parsed only to validate it; the text is kept as written, so each point carries the
// mask exactly as given.
std::string maskOf(const OrderedJson& j) {
  Mask m;
  if (!j.is_string() || !parseMask(j.get<std::string>(), m))
    throw JsonFieldError("masks: not a mask list like L1,L2,R1");
  return j.get<std::string>();
}

// Any key other than the six fixed ones and the parameter names is an error, so a misspelled field
// fails instead of being ignored.
void refuseUnknownFields(const OrderedJson& j) {
  for (const auto& [key, value] : j.items()) {
    bool known = key == "masks" || key == "npoint" || key == "order" || key == "trials" ||
                 key == "replicates" || key == "seed";
    for (const char* p : kSweepParameterNames) known = known || key == p;
    if (!known) throw JsonFieldError("unknown field " + key);
  }
}

}  // namespace

SweepSpec sweepSpecOf(const OrderedJson& j) {
  if (!j.is_object()) throw JsonFieldError("a sweep is a JSON object");
  refuseUnknownFields(j);
  SweepSpec s;
  s.masks = listOf(j, "masks", s.masks, maskOf);
  s.npoint = listOf(j, "npoint", s.npoint, [](const OrderedJson& v) {
    const int n = static_cast<int>(wholeIn(v, 0, MaxPoints, "npoint"));
    // wholeIn lets 1 and 2 through; this check refuses them and leaves 0 or MinPoints..MaxPoints.
    if (n != 0 && n < MinPoints) throw JsonFieldError("npoint: 0 or 3..9");
    return n;
  });
  s.order = listOf(j, "order", s.order, [](const OrderedJson& v) {
    if (v != ">>" && v != "<<") throw JsonFieldError("order: \">>\" or \"<<\"");
    return v.get<std::string>();
  });
  for (std::size_t k = 0; k < kSweepParameterCount; ++k)
    s.parameters[k] = listOf(j, kSweepParameterNames[k], s.parameters[k], [&](const OrderedJson& v) {
      // null becomes an empty optional, the same as a parameter left out on the test command.
      return v.is_null() ? std::optional<std::int32_t>()
                         : std::optional<std::int32_t>(int32Of(v, kSweepParameterNames[k]));
    });
  s.trials = listOf(j, "trials", s.trials, [](const OrderedJson& v) {
    return wholeIn(v, 0, std::numeric_limits<std::int32_t>::max(), "trials");
  });
  if (j.contains("replicates"))
    s.replicates = static_cast<int>(wholeIn(j["replicates"], 1, 1'000'000, "replicates"));
  if (j.contains("seed") && !j["seed"].is_null())
    s.seed = static_cast<std::uint32_t>(wholeIn(j["seed"], 0, UINT32_MAX, "seed"));
  // This check runs after seed has been read, so the order of keys in the object makes no
  // difference.
  if (s.replicates > 1 && !s.seed) throw JsonFieldError("replicates need a seed to differ");
  // pointCount is checked once every list has been read, because each list can be within bounds
  // while their combination is not.
  if (s.pointCount() > kMaxSweepPoints) throw JsonFieldError("more than 1000000 points");
  return s;
}

// Every list field is written as an array even when the spec came in as a single value;
// sweepSpecOf accepts both forms, so the output reads back.
OrderedJson sweepSpecJson(const SweepSpec& s) {
  OrderedJson j;
  j["masks"] = s.masks;
  j["npoint"] = s.npoint;
  j["order"] = s.order;
  for (std::size_t k = 0; k < kSweepParameterCount; ++k) {
    OrderedJson list = OrderedJson::array();
    for (const auto& v : s.parameters[k]) list.push_back(v ? OrderedJson(*v) : OrderedJson());
    j[kSweepParameterNames[k]] = list;
  }
  j["trials"] = s.trials;
  j["replicates"] = s.replicates;
  j["seed"] = s.seed ? OrderedJson(*s.seed) : OrderedJson();
  return j;
}

OrderedJson sweepPointJson(const SweepPoint& p) {
  OrderedJson j;
  j["index"] = p.index;
  j["mask"] = p.mask;
  j["npoint"] = p.npoint;
  j["order"] = p.order;
  for (std::size_t k = 0; k < kSweepParameterCount; ++k)
    j[kSweepParameterNames[k]] = p.parameters[k] ? OrderedJson(*p.parameters[k]) : OrderedJson();
  j["trials"] = p.trials;
  j["replicate"] = p.replicate;
  j["seed"] = p.seed ? OrderedJson(*p.seed) : OrderedJson();
  return j;
}

OrderedJson sweepOutcomeJson(const SweepOutcome& o) {
  OrderedJson j = sweepPointJson(o.point);
  j["analysed"] = o.analysed;
  j["halted"] = o.halted;
  j["firstAmbiguousTrial"] = o.firstAmbiguousTrial;
  j["notReturned"] = o.notReturned;
  j["ambiguities"] = o.ambiguities;
  j["valueCounts"] = o.valueCounts;
  j["unionCounts"] = o.unionCounts;
  j["total"] = o.total;
  j["table1Rows"] = o.table1Rows;
  j["pointCount"] = o.pointCount;
  j["pointOffsets"] = o.pointOffsets;
  return j;
}

std::string sweepPointKey(const SweepSpec& s, const OrderedJson& j) {
  // The object must have exactly the key count used here; together with the field checks below,
  // this refuses both extra and missing fields.
  if (!j.is_object() || j.size() != 23) throw JsonFieldError("not a sweep point");
  const auto last = static_cast<std::int64_t>(s.pointCount()) - 1;
  const auto index = static_cast<std::size_t>(wholeIn(field(j, "index"), 0, last, "index"));
  // The index is bounded by the spec's point count before it is used to regenerate the point.
  const OrderedJson expected = sweepPointJson(sweepPointAt(s, index));
  // Every key of the regenerated point, including replicate and seed, must equal the stored value.
  for (const auto& [key, value] : expected.items())
    if (field(j, key.c_str()) != value)
      throw JsonFieldError("point " + std::to_string(index) + ": " + key + " is not the sweep's");
  // The outcome fields are only range-checked here: their values are discarded, and the key is
  // just the index.
  wholeIn(field(j, "analysed"), 0, std::numeric_limits<std::int32_t>::max(), "analysed");
  if (!field(j, "halted").is_boolean()) throw JsonFieldError("halted: not true or false");
  for (const char* name :
       {"firstAmbiguousTrial", "notReturned", "ambiguities", "total", "table1Rows", "pointCount"})
    wholeIn(field(j, name), std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int64_t>::max(), name);
  // valueCounts must hold 6 entries, unionCounts 3 and pointOffsets OffsetSlots, each one a 32-bit
  // integer.
  for (const auto& [name, size] :
       {std::pair{"valueCounts", 6}, {"unionCounts", 3}, {"pointOffsets", OffsetSlots}})
    for (const OrderedJson& v : arrayOf(field(j, name), static_cast<std::size_t>(size), name))
      int32Of(v, name);
  return std::to_string(index);
}

}  // namespace quorvan
