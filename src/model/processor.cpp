/*
 * Keeps one relaxed atomic flag, set by useKernelBuilds, which runExtendedBuilds reads on every
 * call alongside a processor probe made only once.
 */
#include "processor.h"

#include <atomic>

namespace quorvan {
namespace {

std::atomic<bool> portableOnly{false};

#ifdef QUORVAN_X86_BUILDS
bool hasExtensions() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") &&
         __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
}
#endif

}  // namespace

void useKernelBuilds(KernelBuilds builds) {
  portableOnly.store(builds == KernelBuilds::Portable, std::memory_order_relaxed);
}

bool runExtendedBuilds() {
#ifdef QUORVAN_X86_BUILDS
  // The probe runs on the first call only; later calls reuse the cached result.
  static const bool has = hasExtensions();
  return has && !portableOnly.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

}  // namespace quorvan
