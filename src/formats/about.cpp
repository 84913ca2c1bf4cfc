/*
 * Hands out the build's version string, fixed at compile time.
 */
#include "formats/about.h"

#include "quorvan_version.h"

namespace quorvan {

const char* programVersion() { return QUORVAN_PROGRAM_VERSION; }

}  // namespace quorvan
