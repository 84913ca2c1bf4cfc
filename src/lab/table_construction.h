#pragma once
// The table construction ("Button101"): counts, unions, the symmetric
// completion, the rows of result 0 in tables 1 and 2 with their files, the
// six result panels and the labels of "RESULTS (Cr)", "Cnfrol" and "Res.".
#include <array>
#include <cstdint>
#include <string_view>

#include "files/file_access.h"
#include "tables/store.h"

namespace quorvan {

class Laboratory;
struct ConstructionOptions;

class TableConstruction {
 public:
  explicit TableConstruction(Laboratory& lab) : lab_(lab) {}

  void construct();
  // Another writer changed "RT/rt1.dat" (table 1) or "RT/rt2.dat" (table 2):
  // the next construction writes its table again.
  void forgetWrittenTable(int which);
  // Whether "RT/rt1.dat" holds table 1 as the last construction made it.
  bool table1Stored() const { return writtenTable1_.known; }

 private:
  // The bytes the construction last wrote to its table file, and the file's
  // stamp right after: a construction whose bytes would not change leaves
  // the file alone, as long as nobody has touched it since (rewritten,
  // replaced, shortened).
  struct WrittenTableFile {
    bool known = false;
    FileAccess::Stamp stamp;
    std::array<unsigned char, TableFileBytes> bytes{};
  };
  // What the result panels were last given by the construction: its N, the
  // options the lines depend on, and the panels' text generations then.
  struct PanelsShown {
    int n = -1;
    bool classPanels = false, zeroColumn = false, zeroToAll = false;
    std::array<std::uint32_t, 6> generations{};
    bool operator==(const PanelsShown& o) const {
      return n == o.n && classPanels == o.classPanels && zeroColumn == o.zeroColumn &&
             zeroToAll == o.zeroToAll;
    }
  };

  void offerPanels(int n, const std::uint8_t* observed, const ConstructionOptions& opt, bool changed);
  void saveTable(std::string_view path, const ResolutionTable& table, WrittenTableFile& written);
  void showCounts();
  void showBestTrial();

  Laboratory& lab_;
  WrittenTableFile writtenTable1_, writtenTable2_;
  PanelsShown panelsShown_;
};

}  // namespace quorvan
