#pragma once
// Some kernels have a second build for extensions of the processor (wider
// vectors, hardware popcount, bit instructions), chosen when they run: the
// portable build runs everywhere else and gives the same results, which the
// tests hold both builds to.
namespace quorvan {

enum class KernelBuilds { Fastest, Portable };

// Fastest (the default): each kernel takes the build for this processor.
// Portable: every kernel takes its portable build (for the tests).
void useKernelBuilds(KernelBuilds builds);

// Whether the builds for these extensions may run here: the processor has
// them and the portable builds have not been asked for.
bool runAvx2Builds();
bool runBitInstructionBuilds();  // popcnt, BMI1 and BMI2

}  // namespace quorvan

// The attributes that make a function such a build. The function must inline
// everything it calls (flatten), so that all of its work is compiled for the
// extensions; only a caller that has asked runAvx2Builds() or
// runBitInstructionBuilds() may call it.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUORVAN_X86_BUILDS 1
#define QUORVAN_AVX2_BUILD [[gnu::flatten]] __attribute__((target("avx2")))
#define QUORVAN_BIT_INSTRUCTION_BUILD [[gnu::flatten]] __attribute__((target("popcnt,bmi,bmi2")))
#endif
