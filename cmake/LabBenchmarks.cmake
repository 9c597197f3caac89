# Benchmarks are programs named <something>_bench, defined beside the code they
# measure. lab_benchmarks_out_of_all(DIR) takes every such program of DIR and
# its subdirectories out of "all"; "cmake --build BUILD --target NAME" still
# builds one.
function(lab_benchmarks_out_of_all directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE" AND target MATCHES "_bench$")
      set_property(TARGET ${target} PROPERTY EXCLUDE_FROM_ALL TRUE)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    lab_benchmarks_out_of_all(${subdirectory})
  endforeach()
endfunction()
