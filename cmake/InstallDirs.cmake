# The folders of the installation, relative to its prefix, named before the
# targets are made: the exported ones point into them from their install
# interfaces. cmake/Install.cmake lays out what goes where.
include(GNUInstallDirs)

set(BRINDLECAST_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/BrindleCast)
set(BRINDLECAST_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/BrindleCast)
set(BRINDLECAST_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/BrindleCast)
set(BRINDLECAST_INSTALL_FRAMEDIR ${BRINDLECAST_INSTALL_DATADIR}/frame)
if(WIN32)
  # The Windows archive: the examples at the top, beside the text on what the
  # archive is for.
  set(BRINDLECAST_INSTALL_EXAMPLESDIR examples)
else()
  set(BRINDLECAST_INSTALL_EXAMPLESDIR ${BRINDLECAST_INSTALL_DATADIR}/examples)
endif()
