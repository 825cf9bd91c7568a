# What both cross builds for Windows share; the architecture's toolchain file sets
# CMAKE_SYSTEM_PROCESSOR and VERDANTILE_MINGW_PREFIX, then includes this.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${VERDANTILE_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${VERDANTILE_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${VERDANTILE_MINGW_PREFIX}-windres)
set(CMAKE_DLLTOOL ${VERDANTILE_MINGW_PREFIX}-dlltool)

# Headers and libraries come from the cross sysroot only; programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VERDANTILE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
