#pragma once
// Some kernels have a second build for the extensions of today's x86-64
// processors (AVX2's wider vectors and gathers, hardware popcount, the BMI
// bit instructions), chosen when they run: the portable build runs
// everywhere else and gives the same results, which the tests hold both
// builds to.
namespace quorvan {

enum class KernelBuilds { Fastest, Portable };

// Fastest (the default): each kernel takes the build for this processor.
// Portable: every kernel takes its portable build (for the tests).
void useKernelBuilds(KernelBuilds builds);

// Whether the extended builds may run here: the processor has AVX2,
// popcnt, BMI1 and BMI2, and the portable builds have not been asked for.
bool runExtendedBuilds();

}  // namespace quorvan

// QUORVAN_EXTENDED_BUILD makes a function an extended build: it inlines
// everything it calls (flatten), so that all of its work is compiled for the
// extensions; only a caller that has asked runExtendedBuilds() may call it.
// QUORVAN_EXTENDED marks the helpers such a build inlines (intrinsics need
// it).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUORVAN_X86_BUILDS 1
#define QUORVAN_EXTENDED __attribute__((target("avx2,popcnt,bmi,bmi2")))
#define QUORVAN_EXTENDED_BUILD [[gnu::flatten]] QUORVAN_EXTENDED
#endif
