# Desktop integration of the installed suite ("cmake --install", and the
# Debian package built from the same rules): a command per program in the
# system's bin folder, menu entries, icons, manual pages, the AppStream
# metadata and the documentation folder. Every program of LAB_SUITE_PROGRAMS
# (cmake/Suite.cmake) that this build has is covered, each in its install
# component: "students" for every computer, "teacher" for the teacher's.

if(WIN32 OR APPLE)
  return()
endif()

set(LAB_PACKAGE_NAME relaylab)
set(LAB_TEACHER_PACKAGE_NAME relaylab-teacher)
# AppStream wants its IDs in lower case.
set(LAB_APPSTREAM_ID org.relaylab.relaylab)
include(${CMAKE_CURRENT_LIST_DIR}/Version.cmake)
set(LAB_PACKAGE_MAINTAINER "Relay protection laboratory <relaylab@example.org>"
    CACHE STRING "Maintainer of the Debian packages: a name and a mail address")
set(lab_generated ${CMAKE_BINARY_DIR}/packaging)
file(RELATIVE_PATH lab_suite_from_bin /bin /${LAB_INSTALL_SUITE_DIR})

find_program(GZIP_PROGRAM gzip REQUIRED)

# Written at install time, so a path in it points at the prefix actually used
# (cmake --install --prefix ..., or /usr in the package), under DESTDIR when
# packaging. Gzipped files use Debian's form: best compression, no name or
# time stamp, so the same input gives the same bytes.
function(lab_install_configured template destination)
  cmake_parse_arguments(A "GZIP;COPYONLY" "COMPONENT" "VARIABLES" ${ARGN})
  if(NOT A_COMPONENT)
    set(A_COMPONENT students)
  endif()
  if(A_COPYONLY)
    set(how COPYONLY)
  else()
    set(how @ONLY)
  endif()
  set(code "set(suite_dir \"\${CMAKE_INSTALL_PREFIX}/${LAB_INSTALL_SUITE_DIR}\")
set(bin_dir \"\${CMAKE_INSTALL_PREFIX}/bin\")
set(LAB_PACKAGE_VERSION \"${LAB_PACKAGE_VERSION}\")
set(LAB_RELEASE_DATE \"${LAB_RELEASE_DATE}\")\n")
  foreach(variable IN LISTS A_VARIABLES)
    string(REPLACE "\\" "\\\\" value "${${variable}}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "$" "\\$" value "${value}")
    string(APPEND code "set(${variable} \"${value}\")\n")
  endforeach()
  string(APPEND code "set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}\")
message(STATUS \"Installing: \${file}\")
configure_file(\"${template}\" \"\${file}\" ${how})\n")
  if(A_GZIP)
    string(APPEND code "file(REMOVE \"\${file}.gz\")
execute_process(COMMAND \"${GZIP_PROGRAM}\" -9n \"\${file}\" COMMAND_ERROR_IS_FATAL ANY)\n")
  endif()
  install(CODE "${code}" COMPONENT ${A_COMPONENT})
endfunction()

set(lab_commands)
set(lab_desktop_entries)
foreach(row IN LISTS LAB_SUITE_PROGRAMS)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 program)
  list(GET fields 1 place)
  list(GET fields 2 command)
  list(GET fields 3 title)
  list(GET fields 4 comment)
  list(GET fields 5 summary)
  list(GET fields 6 component)
  if(NOT TARGET ${program})
    continue()
  endif()
  if(place STREQUAL ".")
    set(relative ${program})
  else()
    set(relative ${place}/${program})
  endif()
  set(suite_from_bin ${lab_suite_from_bin})
  list(APPEND lab_commands ${command})

  # The command in bin/: the windowed programs run in the suite's folder,
  # a command-line program where it is called.
  if(title)
    set(wrapper_template ${CMAKE_CURRENT_LIST_DIR}/start-in-suite.sh.in)
  else()
    set(wrapper_template ${CMAKE_CURRENT_LIST_DIR}/start-here.sh.in)
  endif()
  configure_file(${wrapper_template} ${lab_generated}/bin/${command} @ONLY)
  install(PROGRAMS ${lab_generated}/bin/${command} DESTINATION bin COMPONENT ${component})

  # Its manual page.
  string(TOUPPER ${command} command_upper)
  string(REPLACE "-" "\\-" command_roff ${command})
  if(title)
    set(synopsis "")
    set(description "Starts ${program} (\"${title}\") with the installed suite's folder as its working directory, where it finds the other programs, the report templates and the help by relative path. It takes no arguments; its windows speak Russian. The desktop's menu entry runs the same command.")
  else()
    set(synopsis "[\\fIoptions\\fR]")
    set(description "Runs ${program} of the installed suite in the current directory; \\fB${command_roff} \\-\\-help\\fR explains its options (in Russian).")
  endif()
  lab_install_configured(${CMAKE_CURRENT_LIST_DIR}/manpage.1.in share/man/man1/${command}.1 GZIP
    COMPONENT ${component} VARIABLES command_upper command_roff summary synopsis description)

  if(NOT title)
    continue()
  endif()
  # The menu entry and its icon, named as the command. The desktop ties a
  # window to its entry by the window's class, which Qt takes from the
  # program's file name.
  set(entry ${command})
  set(window_class ${program})
  list(APPEND lab_desktop_entries ${entry})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/${entry}.svg
          DESTINATION share/icons/hicolor/scalable/apps)
  lab_install_configured(${CMAKE_CURRENT_LIST_DIR}/desktop-entry.in share/applications/${entry}.desktop
    VARIABLES command title comment entry window_class)
endforeach()

# The AppStream metadata: software centres list the students' package under
# the launcher's menu entry, with every command it provides. Its release is
# the package's version, dated by its commit.
set(metainfo_provides "")
foreach(command IN LISTS lab_commands)
  string(APPEND metainfo_provides "    <binary>${command}</binary>\n")
endforeach()
list(GET lab_desktop_entries 0 metainfo_launchable)
configure_file(${CMAKE_CURRENT_LIST_DIR}/metainfo.xml.in
  ${lab_generated}/${LAB_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${lab_generated}/${LAB_APPSTREAM_ID}.metainfo.xml DESTINATION share/metainfo)

# The changelog as packed: a build of a later commit than the changelog's
# latest entry heads it with an entry of its own version and date.
set(lab_changelog ${lab_generated}/changelog)
file(READ ${CMAKE_CURRENT_LIST_DIR}/debian/changelog lab_changelog_text)
if(LAB_PACKAGE_NEW_ENTRY)
  string(PREPEND lab_changelog_text "${LAB_PACKAGE_NAME} (${LAB_PACKAGE_VERSION}) stable; urgency=medium

  * Built from commit ${LAB_COMMIT}.

 -- ${LAB_PACKAGE_MAINTAINER}  ${LAB_CHANGELOG_DATE}

")
endif()
file(CONFIGURE OUTPUT ${lab_changelog} CONTENT "${lab_changelog_text}" @ONLY)

# The documentation folder Debian expects of every package, and what its
# checker is told about the suite's layout.
foreach(component IN ITEMS students teacher)
  if(component STREQUAL "teacher")
    if(NOT "relaylab-key" IN_LIST lab_commands)
      continue()
    endif()
    set(package ${LAB_TEACHER_PACKAGE_NAME})
  else()
    set(package ${LAB_PACKAGE_NAME})
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
            DESTINATION share/lintian/overrides RENAME ${package} COMPONENT ${component})
  endif()
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION share/doc/${package} COMPONENT ${component})
  lab_install_configured(${lab_changelog} share/doc/${package}/changelog GZIP COPYONLY COMPONENT ${component})
endforeach()
