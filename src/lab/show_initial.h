#pragma once
// "Show initial" (TForm3): the counts of C and B positions that "Random"
// draws, the first entries of its position lists with their companion
// coordinates, and the square's width. The window keeps no data of its own.
#include <cstdint>

namespace quorvan {

class Laboratory;
enum class Ctl : std::uint16_t;

class ShowInitial {
 public:
  explicit ShowInitial(Laboratory& lab) : lab_(lab) {}

  void open();        // "(F) Show initial": the window's showing
  void fillEdits();   // every time the window opens
  void takeCCount();  // "Npoints "C""
  void takeBCount();  // "Npoints "B""
  void takeSquareWidth();  // "SIZE X ="
  void takeEntry(Ctl edit);  // a position or companion of a bound row
  void restart();            // "DO"

 private:
  Laboratory& lab_;
};

}  // namespace quorvan
