#pragma once
// The analysis: the window of N points (set from the "Npoint" defaults, from
// the mask, or typed into the offset edits) and the direct analysis of a
// finished run.
#include <cstdint>

namespace quorvan {

class Laboratory;
enum class Ctl : std::uint16_t;

class Analysis {
 public:
  explicit Analysis(Laboratory& lab) : lab_(lab) {}

  void clearObservations();  // "Clear 93": a new series for the selected N
  void choosePointCount();   // an "Npoint" item
  void takePointCount();     // the hidden N edit
  void takeOffset(Ctl edit);
  void deriveGeometryFromMask();       // "Do from mask"
  void deriveGeometryFromMaskTwice();  // settles N first, then the offsets
  void orderLeftmostFirst();           // ">>"
  void orderRightmostFirst();          // "<<"
  void maskBoxChanged();               // a box of the mask
  void showGeometryMaskCodes();        // "Nac 122"
  // Label107 and Label108: bit d-1 for each checked box of distance d up to
  // `distances`, left and right.
  void showMaskCodes(int distances);
  void refreshGeometryDisplays();

  // The direct analysis of the finished run ("D Theory +R 119"), then the
  // construction; the step matrices it reduces in place are noted as
  // written.
  void analyseFinishedRun();

 private:
  void analyseRecord();

  Laboratory& lab_;
};

}  // namespace quorvan
