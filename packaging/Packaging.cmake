# Desktop entries and icons, so the suite shows in a desktop's application
# menu after "cmake --install". Every program runs with the installed suite
# folder as its working directory (the "Path" key), where the launcher finds
# the trainers and the trainers find their reports and help.

if(WIN32 OR APPLE)
  return()
endif()

set(lab_entries
  # target  entry name (Russian)                                   comment
  "Velgor|Лаборатория релейной защиты|Лабораторные работы по релейной защите электрических сетей|."
  "Kestrum|Максимальная токовая направленная защита|Тренажёр направленной защиты кольцевой сети|Perfomance"
  "Parvel|Поперечная дифференциальная защита|Тренажёр защиты параллельных линий|Perfomance"
  "Tobrel|Калькулятор параметров схем замещения|Сопротивления элементов сети для схем замещения|.")

foreach(entry IN LISTS lab_entries)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 program)
  list(GET fields 1 title)
  list(GET fields 2 comment)
  list(GET fields 3 place)
  if(NOT TARGET ${program})
    continue()
  endif()
  string(TOLOWER ${program} id)
  if(place STREQUAL ".")
    set(relative ${program})
  else()
    set(relative ${place}/${program})
  endif()
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/relaylab-${id}.svg
          DESTINATION share/icons/hicolor/scalable/apps)
  # Written at install time, so the entry points at the prefix actually used
  # (cmake --install --prefix ...), and under DESTDIR when packaging.
  install(CODE "
    set(dir \"\${CMAKE_INSTALL_PREFIX}/${LAB_INSTALL_SUITE_DIR}\")
    set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/relaylab-${id}.desktop\")
    message(STATUS \"Installing: \${file}\")
    file(WRITE \"\${file}\" \"[Desktop Entry]
Type=Application
Version=1.0
Name=${title}
Comment=${comment}
Exec=\\\"\${dir}/${relative}\\\"
Path=\${dir}
Icon=relaylab-${id}
Terminal=false
Categories=Education;Science;Electricity;
\")")
endforeach()
