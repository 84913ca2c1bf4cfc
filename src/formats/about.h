#pragma once
// What every output of ours says of the program that made it.
namespace quorvan {

// The program's version: the release and the git commit it was built from
// ("0.1+4335b32c0a1f", "-dirty" when the tree had changes).
const char* programVersion();

}  // namespace quorvan
