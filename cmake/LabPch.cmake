# Precompiled headers for the test build (LAB_PCH): the heavy headers are
# parsed once per kind of target instead of in every source.
#
#   lab_use_pch(target KIND std|qtgui|qt|qtest|gtest)
#       std    Qt-free code (the standard library)
#       qtgui  QtCore and QtGui without windows
#       qt     a library or program with windows (QtWidgets)
#       qtest  a widget test (QtWidgets and QtTest)
#       gtest  a model test (GoogleTest)
#
# Each kind is built once, by a small library of its own, and reused by every
# target of that kind: the compiler accepts a precompiled header only when
# the code generation flags match, so the hosts are given the consumers'
# flags (Qt's -fPIC, the sanitizers) and none of their per-folder macros
# (QtTest's QT_TESTCASE_BUILDDIR differs from folder to folder).
#
# A source that forgets an #include still compiles here; the release build,
# which has no precompiled headers, is the one that tells.

set(lab_pch_std <algorithm> <array> <cmath> <functional> <map> <memory> <optional>
                <set> <span> <string> <string_view> <utility> <vector>)
set(lab_pch_qt_headers
  <QAction> <QApplication> <QCheckBox> <QColor> <QDir> <QFile> <QFileInfo> <QFont>
  <QFrame> <QImage> <QLabel> <QLineEdit> <QMainWindow> <QMenuBar> <QMessageBox>
  <QMouseEvent> <QPainter> <QPainterPath> <QPixmap> <QRadioButton> <QString>
  <QStringList> <QTabWidget> <QTimer> <QToolButton> <QWidget>)

if(LAB_PCH AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(WARNING "LAB_PCH: precompiled headers are set up for clang only; off. "
                  "This folder was first configured with ${CMAKE_CXX_COMPILER_ID}: "
                  "configure it with --fresh for the preset's compiler.")
  set(LAB_PCH OFF)
endif()

if(LAB_PCH)
  set(lab_pch_source ${CMAKE_BINARY_DIR}/lab_pch_host.cpp)
  file(CONFIGURE OUTPUT ${lab_pch_source} CONTENT "// The precompiled headers' host: nothing of its own.\n")

  # Qt-free code: the standard library.
  add_library(lab_pch_std STATIC ${lab_pch_source})
  target_precompile_headers(lab_pch_std PRIVATE ${lab_pch_std})

  # QtCore and QtGui without windows: files, images, printing.
  add_library(lab_pch_qtgui STATIC ${lab_pch_source})
  target_link_libraries(lab_pch_qtgui PRIVATE Qt6::Gui)
  target_precompile_headers(lab_pch_qtgui PRIVATE ${lab_pch_std}
    <QColor> <QDir> <QFile> <QFileInfo> <QFont> <QImage> <QPainter> <QString> <QStringList>)

  add_library(lab_pch_qt STATIC ${lab_pch_source})
  target_link_libraries(lab_pch_qt PRIVATE Qt6::Widgets)
  target_precompile_headers(lab_pch_qt PRIVATE ${lab_pch_std} ${lab_pch_qt_headers})

  if(LAB_TESTS)
    # QtTest's headers without its per-folder macros.
    add_library(lab_pch_qtest STATIC ${lab_pch_source})
    target_link_libraries(lab_pch_qtest PRIVATE Qt6::Widgets)
    target_include_directories(lab_pch_qtest SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(lab_pch_qtest PRIVATE QT_TESTLIB_LIB)
    target_precompile_headers(lab_pch_qtest PRIVATE ${lab_pch_std} ${lab_pch_qt_headers}
      <QTest> <QSignalSpy>)

    # Model tests link Qt or not; all are compiled as position independent
    # code, as Qt asks of its users, so that one header serves them all.
    add_library(lab_pch_gtest STATIC ${lab_pch_source})
    target_link_libraries(lab_pch_gtest PRIVATE GTest::gtest)
    target_compile_options(lab_pch_gtest PRIVATE -fPIC)
    target_precompile_headers(lab_pch_gtest PRIVATE ${lab_pch_std} <gtest/gtest.h>)
  endif()

  foreach(host lab_pch_std lab_pch_qtgui lab_pch_qt lab_pch_qtest lab_pch_gtest)
    if(TARGET ${host})
      set_target_properties(${host} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF EXCLUDE_FROM_ALL ON)
      # No build time in the header, so that ccache can keep it.
      target_compile_options(${host} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
  endforeach()
endif()

# The Qt modules TARGET links, itself or through the project's libraries.
function(lab_qt_modules target result)
  set(modules "")
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(libraries ${target} ${property})
    foreach(library IN LISTS libraries)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
      if(library MATCHES "^Qt6::")
        list(APPEND modules ${library})
      elseif(TARGET ${library} AND NOT library MATCHES "::")
        lab_qt_modules(${library} below)
        list(APPEND modules ${below})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES modules)
  set(${result} ${modules} PARENT_SCOPE)
endfunction()

# Every library and program of DIRECTORY and below without a precompiled
# header yet takes the kind its Qt modules call for: windows (Qt6::Widgets),
# QtCore and QtGui only, or none of Qt.
function(lab_use_pch_for_targets directory)
  if(NOT LAB_PCH)
    return()
  endif()
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(pch ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" AND NOT target MATCHES "^lab_pch_" AND NOT pch)
      lab_qt_modules(${target} modules)
      if("Qt6::Widgets" IN_LIST modules)
        lab_use_pch(${target} KIND qt)
      elseif(modules)
        lab_use_pch(${target} KIND qtgui)
      else()
        lab_use_pch(${target} KIND std)
      endif()
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    lab_use_pch_for_targets(${subdirectory})
  endforeach()
endfunction()

function(lab_use_pch target)
  cmake_parse_arguments(P "" "KIND" "" ${ARGN})
  if(NOT LAB_PCH OR NOT TARGET ${target})
    return()
  endif()
  if(NOT P_KIND MATCHES "^(std|qtgui|qt|qtest|gtest)$")
    message(FATAL_ERROR "lab_use_pch: unknown kind \"${P_KIND}\" (known: std qtgui qt qtest gtest)")
  endif()
  if(P_KIND STREQUAL "gtest")
    target_compile_options(${target} PRIVATE -fPIC)
  endif()
  target_precompile_headers(${target} REUSE_FROM lab_pch_${P_KIND})
endfunction()
