# Helpers that register tests the same way everywhere.
#
#   lab_add_gtest(NAME name SOURCES ... LIBS ...)   model tests, no display
#   lab_add_qtest(NAME name SOURCES ... LIBS ...)   widget tests, offscreen platform
#   lab_add_e2e(PROGRAM target SCENARIO scenario [TIMEOUT s] [SCREENS WxH ...])
#       the real binary under Xvfb with the accessibility bus, driven from
#       Python: e2e/<scenario>.py beside the call, test <program>_e2e_<scenario>;
#       with SCREENS, one test per screen size, <program>_e2e_<scenario>_<WxH>
#
# Every program names its tests the same way: <program>_model_test,
# <program>_window_test, <program>_dialogs_test and <program>_e2e_<scenario>.

set(LAB_SANITIZER_ENV
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/testing/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

function(lab_add_gtest)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;INCLUDES" ${ARGN})
  if(NOT LAB_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${T_INCLUDES})
  # Model tests have no QObject of their own: nothing for the Qt generators.
  set_target_properties(${T_NAME} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  lab_use_pch(${T_NAME} KIND gtest)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${LAB_SANITIZER_ENV}" LABELS model)
endfunction()

function(lab_add_qtest)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;INCLUDES" ${ARGN})
  if(NOT LAB_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test Qt6::Widgets)
  target_include_directories(${T_NAME} PRIVATE ${T_INCLUDES})
  lab_use_pch(${T_NAME} KIND qtest)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;${LAB_SANITIZER_ENV}"
    LABELS widget)
endfunction()

function(lab_add_e2e)
  cmake_parse_arguments(T "" "PROGRAM;SCENARIO;TIMEOUT" "SCREENS" ${ARGN})
  if(NOT LAB_TESTS)
    return()
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 180)
  endif()
  string(TOLOWER ${T_PROGRAM} program)
  set(script ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${T_SCENARIO}.py)
  if(NOT EXISTS ${script})
    message(FATAL_ERROR "lab_add_e2e: no script ${script}")
  endif()
  set(screens ${T_SCREENS})
  if(NOT screens)
    set(screens default)
  endif()
  foreach(screen IN LISTS screens)
    set(name ${program}_e2e_${T_SCENARIO})
    set(env "PYTHONPATH=${PROJECT_SOURCE_DIR}/testing/e2e;E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts;${LAB_SANITIZER_ENV}")
    if(NOT screen STREQUAL "default")
      set(name ${name}_${screen})
      list(APPEND env "E2E_SCREEN=${screen}")
    endif()
    add_test(NAME ${name}
      COMMAND ${PROJECT_SOURCE_DIR}/testing/e2e/run-e2e.sh ${script} $<TARGET_FILE:${T_PROGRAM}>)
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "${env}"
      TIMEOUT ${T_TIMEOUT}
      LABELS e2e)
  endforeach()
endfunction()
