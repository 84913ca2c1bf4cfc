#pragma once
// The line commands of the "Initial" menu beside "Random": the block line,
// the fixed preset, the inversion, the clears and frames, the commands that
// only step or redraw, and editing single cells with the mouse.
#include <cstdint>

namespace quorvan {

class Laboratory;

// The mouse buttons a press can come from; every one edits alike.
enum class MouseButton : std::uint8_t { Left, Right, Middle };

class LineCommands {
 public:
  explicit LineCommands(Laboratory& lab) : lab_(lab) {}

  void blockLine();           // "XXX": a block of B cells at the left end
  void presetTenCells();      // "Re 15 9 10"
  void invertLine();          // "Make ": B becomes A and every other state B
  void clearWithFrame();      // "Clear"
  void clearSquareArea();     // "Clear all"
  void redrawWithFrame();     // "Line", "Line Center"
  void spendRandomNumbers();  // "N times CB"
  void goWithFrame();         // "CB C N times"
  void centreSeed();          // "Center"
  void randomSquare();        // "RANDOM"
  void drawSquareFrame();

  void mousePress(MouseButton button, std::int64_t x, std::int64_t y);
  void mouseMoveOver(std::int64_t x, std::int64_t y);

 private:
  void backSevenForwardTen();

  Laboratory& lab_;
};

}  // namespace quorvan
