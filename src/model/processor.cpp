#include "processor.h"

#include <atomic>

namespace quorvan {
namespace {

std::atomic<bool> portableOnly{false};

#ifdef QUORVAN_X86_BUILDS
bool hasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

bool hasBitInstructions() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
}
#endif

}  // namespace

void useKernelBuilds(KernelBuilds builds) {
  portableOnly.store(builds == KernelBuilds::Portable, std::memory_order_relaxed);
}

bool runAvx2Builds() {
#ifdef QUORVAN_X86_BUILDS
  static const bool has = hasAvx2();
  return has && !portableOnly.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

bool runBitInstructionBuilds() {
#ifdef QUORVAN_X86_BUILDS
  static const bool has = hasBitInstructions();
  return has && !portableOnly.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

}  // namespace quorvan
