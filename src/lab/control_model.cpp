/*
 * Keeps one state per control, indexed by the Ctl enum, plus a table of names and kinds built from
 * the same control list. Every setter that changes a value calls touch, which journals each
 * control once until takeChanged hands the list over and resets the flags. Text setters first
 * settle a pending panel, so a text made later can never overwrite a newer one.
 */
#include "lab/control_model.h"

#include <algorithm>

namespace quorvan {
namespace {

struct Entry {
  const char* name;
  Kind kind;
};

constexpr Entry kEntries[] = {
#define QUORVAN_ENTRY(name, kind, verb) {#name, Kind::kind},
    QUORVAN_CONTROLS(QUORVAN_ENTRY)
#undef QUORVAN_ENTRY
};
// The table and the enum expand the same list, so every Ctl below Count indexes a row here.
static_assert(sizeof(kEntries) / sizeof(kEntries[0]) == kControlCount);

}  // namespace

const char* controlName(Ctl id) { return kEntries[static_cast<std::size_t>(id)].name; }
Kind controlKind(Ctl id) { return kEntries[static_cast<std::size_t>(id)].kind; }

// A linear search for an exact match on the enumerator's spelling; it returns nullopt when no name
// matches.
std::optional<Ctl> controlByName(std::string_view name) {
  for (int i = 0; i < kControlCount; ++i)
    if (name == kEntries[i].name) return static_cast<Ctl>(i);
  return std::nullopt;
}

ControlModel::ControlModel() { journal_.reserve(kControlCount); }

void ControlModel::touch(Ctl id) {
  if (!journalOn_) return;
  // A control changed twice before takeChanged keeps its first place in the journal. While the
  // journal is off, changes are not noted at all, not even later.
  bool& flag = changed_[index(id)];
  if (!flag) {
    flag = true;
    journal_.push_back(id);
  }
}

bool ControlModel::setText(Ctl id, std::string_view text) {
  settle(id);
  ControlState& s = states_[index(id)];
  if (s.text == text) return false;
  s.text.assign(text);
  // Any non-empty text counts as one line here, even if it holds newlines.
  s.lineCount = text.empty() ? 0 : 1;
  ++s.textGeneration;
  touch(id);
  return true;
}

bool ControlModel::setChecked(Ctl id, bool checked) {
  ControlState& s = states_[index(id)];
  if (s.checked == checked) return false;
  s.checked = checked;
  touch(id);
  return true;
}

bool ControlModel::setItemIndex(Ctl id, std::int32_t item) {
  ControlState& s = states_[index(id)];
  if (s.itemIndex == item) return false;
  s.itemIndex = item;
  touch(id);
  return true;
}

bool ControlModel::setPosition(Ctl id, std::int32_t position) {
  ControlState& s = states_[index(id)];
  // The position is clamped before the comparison: with a range of 0..100, 150 becomes 100, and
  // the call returns false if the position is already 100.
  position = std::clamp(position, s.minimum, s.maximum);
  if (s.position == position) return false;
  s.position = position;
  touch(id);
  return true;
}

void ControlModel::setRange(Ctl id, std::int32_t minimum, std::int32_t maximum) {
  ControlState& s = states_[index(id)];
  s.minimum = minimum;
  s.maximum = maximum;
  // Narrowing the range moves the position: 80 in a range of 0..50 becomes 50. std::clamp needs
  // the minimum to be no greater than the maximum.
  s.position = std::clamp(s.position, minimum, maximum);
  touch(id);
}

void ControlModel::setItemCount(Ctl id, std::int32_t count) {
  states_[index(id)].itemCount = count;
  touch(id);
}

void ControlModel::setEnabled(Ctl id, bool enabled) {
  ControlState& s = states_[index(id)];
  if (s.enabled == enabled) return;
  s.enabled = enabled;
  touch(id);
}

void ControlModel::setVisible(Ctl id, bool visible) {
  ControlState& s = states_[index(id)];
  if (s.visible == visible) return;
  s.visible = visible;
  touch(id);
}

void ControlModel::setColour(Ctl id, GroupColour colour) {
  ControlState& s = states_[index(id)];
  if (s.colour == colour) return;
  s.colour = colour;
  touch(id);
}

void ControlModel::clearLines(Ctl id) {
  settle(id);
  ControlState& s = states_[index(id)];
  if (s.text.empty() && s.lineCount == 0) return;
  s.text.clear();
  s.lineCount = 0;
  ++s.textGeneration;
  touch(id);
}

void ControlModel::addLine(Ctl id, std::string_view line) {
  settle(id);
  ControlState& s = states_[index(id)];
  // The newline goes only between lines: adding "a" and then "b" after a clear gives "a\nb" with
  // two lines.
  if (s.lineCount > 0) s.text.push_back('\n');
  s.text.append(line);
  ++s.lineCount;
  ++s.textGeneration;
  touch(id);
}

void ControlModel::setLines(Ctl id, std::string text, std::int32_t lines) {
  settle(id);
  ControlState& s = states_[index(id)];
  s.text = std::move(text);
  s.lineCount = lines;
  // A pending text being made was counted as changed when it was set.
  if (making_) return;
  ++s.textGeneration;
  touch(id);
}

void ControlModel::setPendingLines(std::initializer_list<Ctl> ids, std::function<void(ControlModel&)> make) {
  // Texts still pending from an earlier maker are replaced whole: any of
  // them not among `ids` is made first.
  for (int i = 0; i < kControlCount; ++i)
    if (pending_[i] && std::find(ids.begin(), ids.end(), static_cast<Ctl>(i)) == ids.end()) {
      makePending();
      break;
    }
  maker_ = std::move(make);
  for (Ctl id : ids) {
    pending_[index(id)] = true;
    ++states_[index(id)].textGeneration;
    touch(id);
  }
}

void ControlModel::makePending() const {
  // The maker and every pending flag are cleared before it runs, so its setLines calls, which
  // settle, do not call it again.
  std::function<void(ControlModel&)> make = std::move(maker_);
  maker_ = nullptr;
  pending_.fill(false);
  if (!make) return;
  auto& self = const_cast<ControlModel&>(*this);
  self.making_ = true;
  make(self);
  self.making_ = false;
}

// Swapping leaves journal_ empty and without capacity, hence the reserve. Only the listed controls
// had their flags set, so resetting those clears them all.
std::vector<Ctl> ControlModel::takeChanged() {
  std::vector<Ctl> out;
  out.swap(journal_);
  for (Ctl id : out) changed_[index(id)] = false;
  journal_.reserve(kControlCount);
  return out;
}

}  // namespace quorvan
