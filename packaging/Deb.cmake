# The Debian packages, everything "cmake --install" puts in place, under /usr:
#   relaylab          the four programs, the documents, menu entries, icons
#                     and manual pages: every computer of the laboratory
#   relaylab-teacher  the answer key (relaylab-key) and its manual page: the
#                     teacher's computer only, so the answers stay off the
#                     students' ones
# Built from a release build:
#   cmake --preset release && cmake --build --preset package -j1
# (or "cpack -G DEB" in a configured build folder). Their version and dates
# come from the commit built (packaging/Version.cmake), so two builds of one
# commit give the same bytes and every later build installs over an earlier.
# Depends are the shared libraries the programs link (computed by
# dpkg-shlibdeps) and what they load or start at run time without a link.

if(WIN32 OR APPLE)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${LAB_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${LAB_PACKAGE_VERSION})
set(CPACK_PACKAGE_CONTACT "${LAB_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories the installation creates, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The files' times in the packages are the commit's, not the build's: cpack
# reads SOURCE_DATE_EPOCH, set here for it unless the builder set its own.
set(lab_cpack_config ${CMAKE_BINARY_DIR}/packaging/CPackProjectConfig.cmake)
file(CONFIGURE OUTPUT ${lab_cpack_config} CONTENT [=[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} @LAB_SOURCE_DATE_EPOCH@)
endif()
]=] @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${lab_cpack_config})

# One package per install component.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL students)
if(TARGET relaylab-key)
  list(APPEND CPACK_COMPONENTS_ALL teacher)
endif()

set(CPACK_DEBIAN_STUDENTS_PACKAGE_NAME ${LAB_PACKAGE_NAME})
set(CPACK_DEBIAN_STUDENTS_DESCRIPTION "relay protection laboratory: trainers and calculator
The programs of a laboratory course on the relay protection of electrical
networks, used in place of a physical test bench: a trainer of directional
overcurrent protection of a ring network, a trainer of transverse
differential protection of parallel lines, a calculator of equivalent-circuit
reactances and the laboratory's launcher, with the report templates and the
help documents. The programs speak Russian.")
# Run time, without a link: the SVG icon engine and image plug-ins (the
# calculator's button icons), the fonts the windows are drawn in, Qt's own
# Russian texts, and the desktop's opener of the report templates and help.
# The platform plug-in (xcb) ships with libqt6gui6, a linked library.
set(CPACK_DEBIAN_STUDENTS_PACKAGE_DEPENDS "libqt6svg6, fonts-liberation, qt6-translations-l10n, xdg-utils")
# What opens the documents: the report templates (RTF) and the help (HTML).
set(CPACK_DEBIAN_STUDENTS_PACKAGE_RECOMMENDS "libreoffice-writer | abiword, firefox-esr | www-browser")

# The key computes its answers with the trainers' own models: with the
# trainers of the same version beside it, the teacher sees exactly what the
# students' programs show.
set(CPACK_DEBIAN_TEACHER_PACKAGE_NAME ${LAB_TEACHER_PACKAGE_NAME})
set(CPACK_DEBIAN_TEACHER_DESCRIPTION "relay protection laboratory: the teacher's answer key
The answer key of the relay protection laboratory's works: for one variant
or all ten, the variant's data, the working and fault currents, the
settings by the report's method with their sensitivity and which
protections trip in each test, computed by the trainers' own models, as
PDF or HTML. For the teacher's computer only: the students' computers get
the package relaylab alone.")
set(CPACK_DEBIAN_TEACHER_PACKAGE_DEPENDS "${LAB_PACKAGE_NAME} (= ${LAB_PACKAGE_VERSION})")
set(CPACK_DEBIAN_TEACHER_PACKAGE_SECTION education)

include(CPack)

# Builds both packages twice from release builds of their own beside the
# test build, compares them byte for byte, checks them and starts their
# programs (label "package"). Not part of the everyday "ctest --preset test":
# run it with "ctest --preset package" (CI does, after the other tests).
if(LAB_TESTS)
  add_test(NAME package
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/test_package.py
            --source ${PROJECT_SOURCE_DIR} --build ${CMAKE_BINARY_DIR}/package
            --key $<TARGET_EXISTS:relaylab-key>)
  set_tests_properties(package PROPERTIES
    ENVIRONMENT "E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts"
    TIMEOUT 3600
    RUN_SERIAL TRUE
    LABELS package)
endif()
