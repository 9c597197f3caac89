# The ready-to-run folder of the whole suite, ${CMAKE_BINARY_DIR}/suite:
#
#   Velgor                  the launcher; start it with this folder as the
#   Tobrel                  working directory, since everything is found by
#   Perfomance/Kestrum      relative path from there
#   Perfomance/Parvel_start
#   Perfomance/Parvel
#   Report/Report2.doc, Report/Report3.doc
#   Help/KESTRUM.html, Help/PARVEL.html
#   relaylab-key            the teacher's answer key, when the build has it
#
# Programs left out of this build (LAB_PROGRAMS) are left out of the folder
# too. The same layout is installed by "cmake --install" under
# <prefix>/lib/relaylab, with a command per program in <prefix>/bin, menu
# entries and icons (packaging/), and packed as two Debian packages: the
# students' (install component "students") and the teacher's ("teacher").

add_subdirectory(${PROJECT_SOURCE_DIR}/documents ${CMAKE_BINARY_DIR}/documents)

set(LAB_SUITE_DIR ${CMAKE_BINARY_DIR}/suite)
# Whatever is not named the teacher's goes to every computer.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME students)
set(LAB_INSTALL_SUITE_DIR lib/relaylab)

# The programs of the suite, kept in this one table: the suite folder, the
# installation and the desktop integration (packaging/) all follow it, so a
# new program needs one row here. Columns, separated by "|":
#   target | place in the suite | command in the system's bin folder
#   | menu entry name, Russian (empty: a command-line program, no menu entry)
#   | menu entry comment, Russian | one line for the manual page, English
#   | install component: students (every computer) or teacher (the answers
#     stay off the students' computers)
set(LAB_SUITE_PROGRAMS
  "Velgor|.|relaylab-velgor|Лаборатория релейной защиты|Лабораторные работы по релейной защите электрических сетей|the relay protection laboratory's launcher: the list of works|students"
  "Tobrel|.|relaylab-tobrel|Калькулятор параметров схем замещения|Сопротивления элементов сети для схем замещения|calculator of equivalent-circuit reactances|students"
  "Kestrum|Perfomance|relaylab-kestrum|Максимальная токовая направленная защита|Тренажёр направленной защиты кольцевой сети|trainer of directional overcurrent protection of a ring network|students"
  "Parvel|Perfomance|relaylab-parvel|Поперечная дифференциальная защита|Тренажёр защиты параллельных линий|trainer of transverse differential protection of parallel lines|students"
  "relaylab-key|.|relaylab-key|||the teacher's answer key for the variants of the works|teacher")

set(suite_copy)
set(suite_depends documents)
foreach(row IN LISTS LAB_SUITE_PROGRAMS)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 program)
  list(GET fields 1 place)
  list(GET fields 6 component)
  if(TARGET ${program})
    if(place STREQUAL ".")
      set(destination ${LAB_INSTALL_SUITE_DIR})
    else()
      set(destination ${LAB_INSTALL_SUITE_DIR}/${place})
    endif()
    list(APPEND suite_copy
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${program}>
              ${LAB_SUITE_DIR}/${place}/${program})
    list(APPEND suite_depends ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${destination} COMPONENT ${component})
  endif()
endforeach()

# The launcher starts the differential work through Perfomance/Parvel_start.
if(TARGET Parvel)
  set(parvel_start ${PROJECT_SOURCE_DIR}/packaging/Parvel_start)
  list(APPEND suite_copy
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${parvel_start} ${LAB_SUITE_DIR}/Perfomance/Parvel_start)
  install(PROGRAMS ${parvel_start} DESTINATION ${LAB_INSTALL_SUITE_DIR}/Perfomance RENAME Parvel_start)
endif()

set(lab_reports ${LAB_DOCUMENTS_DIR}/Report/Report2.doc ${LAB_DOCUMENTS_DIR}/Report/Report3.doc)
file(GLOB lab_help CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/documents/Help/*)

add_custom_target(suite ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory
          ${LAB_SUITE_DIR}/Perfomance ${LAB_SUITE_DIR}/Report ${LAB_SUITE_DIR}/Help
  ${suite_copy}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${lab_reports} ${LAB_SUITE_DIR}/Report
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${lab_help} ${LAB_SUITE_DIR}/Help
  COMMENT "Laying out the suite in ${LAB_SUITE_DIR}"
  VERBATIM)
add_dependencies(suite ${suite_depends})

install(FILES ${lab_reports} DESTINATION ${LAB_INSTALL_SUITE_DIR}/Report)
install(FILES ${lab_help} DESTINATION ${LAB_INSTALL_SUITE_DIR}/Help)

include(${PROJECT_SOURCE_DIR}/packaging/Packaging.cmake)
