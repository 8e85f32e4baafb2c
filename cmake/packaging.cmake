# Installation under the chosen prefix and the Debian package of it:
#   cmake --install build --prefix /usr/local
#   cd build && cpack -G DEB
include(GNUInstallDirs)

install(TARGETS brivel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Debian ships manual pages compressed; man reads either form.
set(BRIVEL_MANUAL ${PROJECT_SOURCE_DIR}/man/brivel.1)
find_program(BRIVEL_GZIP gzip)
if(BRIVEL_GZIP)
  set(BRIVEL_MANUAL_GZ ${PROJECT_BINARY_DIR}/man/brivel.1.gz)
  add_custom_command(
    OUTPUT ${BRIVEL_MANUAL_GZ}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${BRIVEL_GZIP} -9 -n -c ${BRIVEL_MANUAL} > ${BRIVEL_MANUAL_GZ}
    DEPENDS ${BRIVEL_MANUAL}
    COMMENT "Compressing the manual page")
  add_custom_target(brivel_manual ALL DEPENDS ${BRIVEL_MANUAL_GZ})
  install(FILES ${BRIVEL_MANUAL_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${BRIVEL_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# bash-completion loads a command's script by the command's name.
install(FILES ${PROJECT_SOURCE_DIR}/completion/brivel.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME brivel)

set(BRIVEL_PACKAGE_MAINTAINER "brivel maintainers <maintainers@users.noreply.c-seed-4a885b69.example>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME brivel)
set(CPACK_PACKAGE_VENDOR "brivel maintainers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "list Memotech MTX tape, snapshot and code files as text")
set(CPACK_PACKAGE_DESCRIPTION
    "brivel prints a file saved by the Memotech MTX, a Z80 home computer, as\n\
readable text: the tape header, the system variables, the BASIC program with\n\
its keywords spelled out, ASSEM blocks as Z80 listings with their own labels,\n\
the Noddy pages, the BASIC variables and arrays with their values, and\n\
hexadecimal dumps of everything else. It reads .mtx, .sdx and .run files.")
set(CPACK_PACKAGE_CONTACT "${BRIVEL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY brivel)
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BRIVEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package installs into /usr whatever prefix the build was configured with.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
find_program(BRIVEL_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(BRIVEL_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6")
endif()

include(CPack)
