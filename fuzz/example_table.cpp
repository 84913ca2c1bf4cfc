// The example table reader and writer: any bytes as "examp/Exr.dat" read,
// written whole, and read again.
#include <algorithm>
#include <cstdint>

#include "fuzz_support.h"
#include "initial/tool_files.h"

using namespace quorvan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  fuzz::putFile("examp/Exr.dat", contents.data(), contents.size());

  // Both are static, so each run starts by re-seeding `before` with a pattern (byte 0 is 1, byte 1
  // is 12) that shows any table byte the reader left alone.
  static ToolData before, t;
  for (std::size_t i = 0; i < before.exampleTable.size(); ++i)
    before.exampleTable[i] = static_cast<std::uint8_t>(i * 11 + 1);
  t = before;

  const FileAccess files(fuzz::scratchDir());
  readExampleTable(files, "examp/Exr.dat", t);
  // A 10-byte file fills table bytes 0 to 9 and the rest keep `before`'s pattern; bytes past the
  // table's size are ignored.
  const std::size_t read = std::min(contents.size(), ExampleTableSize);
  for (std::size_t i = 0; i < ExampleTableSize; ++i)
    QUORVAN_EXPECT(t.exampleTable[i] ==
                   (i < read ? static_cast<std::uint8_t>(contents[i]) : before.exampleTable[i]));
  // Reading touches only the example table and leaves the file as it was.
  QUORVAN_EXPECT(t.freezeMask == before.freezeMask);
  QUORVAN_EXPECT(fuzz::fileBytes("examp/Exr.dat") == contents);

  // Written whole: exactly the table's bytes, whatever the file held.
  QUORVAN_EXPECT(writeExampleTable(files, "examp/Exr.dat", t));
  const std::string again = fuzz::fileBytes("examp/Exr.dat");
  QUORVAN_EXPECT(again.size() == ExampleTableSize);
  QUORVAN_EXPECT(fuzz::sameBytes(t.exampleTable.begin(), t.exampleTable.end(), again.begin()));
  ToolData back = before;
  // The file now holds the whole table, so every byte read back comes from it and none from
  // `before`.
  readExampleTable(files, "examp/Exr.dat", back);
  QUORVAN_EXPECT(back.exampleTable == t.exampleTable);
  return 0;
}
