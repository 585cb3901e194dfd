# Run by CPack after it has installed the project into the archive's folder:
# puts the files of CPACK_BRINDLECAST_TOP_FILES (the README and the licence)
# at the archive's top, where one who unpacks it looks first. A plain
# `cmake --install` leaves them in share/doc only.
file(INSTALL ${CPACK_BRINDLECAST_TOP_FILES} DESTINATION "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
