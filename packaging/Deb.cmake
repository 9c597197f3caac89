# The Debian package "relaylab": everything "cmake --install" puts in place,
# under /usr. Built from a release build:
#   cmake --preset release && cmake --build --preset package
# (or "cpack -G DEB" in a configured build folder).
# The package's Depends are the shared libraries the programs link (computed
# by dpkg-shlibdeps) and what they load or start at run time without a link.

if(WIN32 OR APPLE)
  return()
endif()

set(LAB_PACKAGE_MAINTAINER "Relay protection laboratory <relaylab@example.org>"
    CACHE STRING "Maintainer of the Debian package: a name and a mail address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${LAB_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${LAB_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories the installation creates, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "relay protection laboratory: trainers and calculator")
# The summary above is the first line of the package's description.
set(CPACK_PACKAGE_DESCRIPTION "The programs of a laboratory course on the relay protection of electrical
networks, used in place of a physical test bench: a trainer of directional
overcurrent protection of a ring network, a trainer of transverse
differential protection of parallel lines, a calculator of equivalent-circuit
reactances and the laboratory's launcher, with the report templates and the
help documents. The programs speak Russian.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Run time, without a link: the SVG icon engine and image plug-ins (the
# calculator's button icons), the fonts the windows are drawn in, Qt's own
# Russian texts, and the desktop's opener of the report templates and help.
# The platform plug-in (xcb) ships with libqt6gui6, a linked library.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, fonts-liberation, qt6-translations-l10n, xdg-utils")
# What opens the documents: the report templates (RTF) and the help (HTML).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-writer | abiword, firefox-esr | www-browser")

include(CPack)

# Builds the package from a release build of its own beside the test build,
# checks it and starts its programs (label "package"). Alone, so its compile
# does not slow the other end-to-end tests past their time-outs.
if(LAB_TESTS)
  add_test(NAME package
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/test_package.py
            --source ${PROJECT_SOURCE_DIR} --build ${CMAKE_BINARY_DIR}/package
            --version ${PROJECT_VERSION} --key $<TARGET_EXISTS:relaylab-key>)
  set_tests_properties(package PROPERTIES
    ENVIRONMENT "E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts"
    TIMEOUT 3600
    RUN_SERIAL TRUE
    LABELS package)
endif()
