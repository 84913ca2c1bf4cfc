#pragma once
// The comparison and the copies of the three Resolution Tables, in the group
// "Compare" and the Explore menu. Every command ends by showing the tables
// it changed.
namespace quorvan {

class Laboratory;

class Comparison {
 public:
  explicit Comparison(Laboratory& lab) : lab_(lab) {}

  // Compare ("Comp.+"): pair numbers as marks, the size of the union, and
  // with "CH !!! " the symmetry warnings and the union in table U.
  void compare();
  void compareKeepShared();        // "Comp.P": then the shared rows in U
  void compareTwiceThroughTemp();  // "Comp P (20"
  void copy1To2AndClear();         // "1 => 2"
  void copyUTo2AndClear();         // "2 <= U"
  void copy1To2();
  void copy1ToInverted2();
  void copy2To1();
  void copy1ToU();
  void copyUTo1();
  void copyUTo2();

 private:
  Laboratory& lab_;
};

}  // namespace quorvan
