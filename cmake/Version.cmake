# Run at every build (cmake -P): writes OUT, the program's version as git
# describes the source tree SRC, touching the file only when the version
# changed so that nothing is rebuilt for nothing. Outside a git checkout the
# version is "unknown".
execute_process(COMMAND git -C "${SRC}" describe --always --dirty --abbrev=12
                OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR described STREQUAL "")
  set(described "unknown")
endif()
set(content "#pragma once\n// Made at build time by cmake/Version.cmake; do not edit.\n#define QUORVAN_PROGRAM_VERSION \"${VERSION}+${described}\"\n")
file(WRITE "${OUT}.new" "${content}")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
