# A program's window icon painted when the program is built (kit/bakedicon.h).
#
#   lab_bake_window_icon(PROGRAM target BAKER source FUNCTION ns::name LIBS ...)
#       builds <target>_icon_baker from the baker's source, runs it on the
#       offscreen platform to write <target>_windowicon.cpp, which defines
#       ns::name(), and compiles that source into the program. The variable
#       <target>_BAKED_ICON names the source, for tests that check it.
function(lab_bake_window_icon)
  cmake_parse_arguments(B "" "PROGRAM;BAKER;FUNCTION" "LIBS" ${ARGN})
  set(baker ${B_PROGRAM}_icon_baker)
  add_executable(${baker} ${B_BAKER})
  target_link_libraries(${baker} PRIVATE ${B_LIBS})
  target_compile_definitions(${baker} PRIVATE LAB_BAKED_ICON_FUNCTION="${B_FUNCTION}")
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${B_PROGRAM}_windowicon.cpp)
  # The sanitizers' leak report at exit would fail the build over Qt's own
  # caches; the baker's output is checked by the program's tests.
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:${baker}> ${source}
    DEPENDS ${baker}
    COMMENT "Painting the window icon of ${B_PROGRAM} at the window system's sizes"
    VERBATIM)
  target_sources(${B_PROGRAM} PRIVATE ${source})
  set(${B_PROGRAM}_BAKED_ICON ${source} PARENT_SCOPE)
endfunction()
