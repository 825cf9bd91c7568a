# Cross build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64); SSE2 is the
# baseline here, so no flags.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VERDANTILE_MINGW_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
