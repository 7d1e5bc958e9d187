# Every target of ours compiles with these warnings. Our own builds (tools/ and
# CI) make them errors with -DQV_WERROR=ON; a packager's compiler is never
# forced to stop on a warning it may know and we do not.
option(QV_WERROR "Treat compiler warnings as errors" OFF)

add_library(qv_warnings INTERFACE)
target_compile_options(qv_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wnon-virtual-dtor
  -Woverloaded-virtual -Wcast-qual -Wformat=2 -Wimplicit-fallthrough
  $<$<BOOL:${QV_WERROR}>:-Werror>)
