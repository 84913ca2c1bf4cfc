# Checked before anything is compiled, so that a machine without clang or
# without libFuzzer's runtime is told so in one line instead of failing at
# the first link.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR
    "QUORVAN_FUZZ needs clang (libFuzzer), but the C++ compiler is "
    "${CMAKE_CXX_COMPILER_ID} (${CMAKE_CXX_COMPILER}). Install clang and "
    "libclang-rt-14-dev (scripts/install-deps.sh does) and configure with "
    "-DCMAKE_CXX_COMPILER=clang++, or use the preset: cmake --preset fuzz")
endif()
if(QUORVAN_WITH_QT)
  message(FATAL_ERROR "QUORVAN_FUZZ builds no window: configure with -DQUORVAN_WITH_QT=OFF (the fuzz preset does)")
endif()

include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer,address,undefined")
set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=fuzzer,address,undefined")
check_cxx_source_compiles(
  "#include <cstdint>
   #include <cstddef>
   extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }"
  QUORVAN_HAVE_LIBFUZZER)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(NOT QUORVAN_HAVE_LIBFUZZER)
  message(FATAL_ERROR
    "QUORVAN_FUZZ: ${CMAKE_CXX_COMPILER} cannot link a libFuzzer target; install "
    "libclang-rt-14-dev (scripts/install-deps.sh does)")
endif()

# Everything is instrumented for coverage and checked by the sanitizers;
# only the fuzz targets link libFuzzer's main.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
