# Where an install puts things (GNUInstallDirs), read by the shell, which finds its module and
# patterns by these paths relative to its own folder, and by packaging/. GNUInstallDirs gives a
# multiarch library folder only for the prefix /usr; the package is made for /usr from a build
# configured for another prefix, so the architecture's folder is the default everywhere
# (/usr/local/lib/<triplet> is on Debian's library path as well). A build folder configured
# before this was set holds GNUInstallDirs' plain "lib", which is taken for that default.
if(CMAKE_LIBRARY_ARCHITECTURE AND
   (NOT DEFINED CACHE{CMAKE_INSTALL_LIBDIR} OR "$CACHE{CMAKE_INSTALL_LIBDIR}" STREQUAL "lib"))
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}
      CACHE PATH "Object code libraries (LIBDIR)" FORCE)
endif()
include(GNUInstallDirs)
# The module and the stand-in it runs over: code, so in the architecture's library folder.
set(VERDANTILE_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/verdantile)
# The sample patterns: data, the same on every architecture.
set(VERDANTILE_INSTALL_PATTERNDIR ${CMAKE_INSTALL_DATADIR}/verdantile)
