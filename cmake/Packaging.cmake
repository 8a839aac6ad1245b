# Installation (GNUInstallDirs) and the Debian package built by CPack. The
# version is the project's, here and in the manual page, the guide and the
# package's changelog.
# Within another project the packaging is that project's.
if(NOT QUOVAL_TOP_LEVEL)
  return()
endif()

include(GNUInstallDirs)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(QUOVAL_DOC_SOURCE ${PROJECT_SOURCE_DIR}/docs)
set(QUOVAL_DOC_BUILD ${PROJECT_BINARY_DIR}/docs)
set(QUOVAL_RELEASE_DATE "2026-12-22")

configure_file(${QUOVAL_DOC_SOURCE}/quoval.1 ${QUOVAL_DOC_BUILD}/quoval.1 @ONLY)
configure_file(${QUOVAL_DOC_SOURCE}/Bedienungsanleitung.md
               ${QUOVAL_DOC_BUILD}/Bedienungsanleitung.md @ONLY)
configure_file(${QUOVAL_DOC_SOURCE}/packaging/changelog ${QUOVAL_DOC_BUILD}/changelog @ONLY)

# Manual pages and changelogs are shipped compressed, without a time stamp in
# the gzip header so that the package is the same on every build.
foreach(name quoval.1 changelog)
  add_custom_command(
    OUTPUT ${QUOVAL_DOC_BUILD}/${name}.gz
    COMMAND gzip -9 -n -k -f ${QUOVAL_DOC_BUILD}/${name}
    DEPENDS ${QUOVAL_DOC_BUILD}/${name}
    VERBATIM)
endforeach()
add_custom_target(quoval_docs ALL
  DEPENDS ${QUOVAL_DOC_BUILD}/quoval.1.gz ${QUOVAL_DOC_BUILD}/changelog.gz)

install(TARGETS quoval RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The compilers' version notes are of no use in the installed program.
if(CMAKE_OBJCOPY)
  install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quoval\")")
endif()
install(FILES ${QUOVAL_DOC_BUILD}/quoval.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES
          ${QUOVAL_DOC_BUILD}/Bedienungsanleitung.md
          ${QUOVAL_DOC_SOURCE}/packaging/copyright
          ${QUOVAL_DOC_BUILD}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${QUOVAL_DOC_SOURCE}/bilder DESTINATION ${CMAKE_INSTALL_DOCDIR}
        FILES_MATCHING PATTERN "*.svg")
install(FILES ${QUOVAL_DOC_SOURCE}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quoval)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quoval)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lehrstuhl Konstruktionslehre, TH Falkenried")
set(CPACK_PACKAGE_CONTACT "Lehrstuhl Konstruktionslehre <quoval@th-falkenried.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Textkonsolen-Rechner fuer eine Schraubenverbindung nach VDI 2230")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "QUOVAL berechnet eine Schraubenverbindung (eine Schraube, bis zu vier Platten)\n"
    "nach der Richtlinie VDI 2230: Nachgiebigkeiten und Kraftverhaeltnis,\n"
    "Setzkraftverlust, Montagevorspannkraft und Anziehmoment, Dauerhaltbarkeit\n"
    "und statische Festigkeit. Der Dialog ist deutsch und laeuft in einem\n"
    "Terminal; die Tasten kommen immer vom Terminal.\n"
    "\n"
    "Das Paket enthaelt den statisch gebundenen Rechner, die Handbuchseite\n"
    "quoval(1) und die Bedienungsanleitung mit Beispielen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://konstruktion.th-falkenried.example.org")
# The calculator is linked statically: it needs no other package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Debian's name of the target's architecture; a cross build does not get it from dpkg.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
endif()
include(CPack)
