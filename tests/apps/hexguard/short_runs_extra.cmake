# Many short runs of the executable in a row: an exit in the first frames stops the start-up
# work on other threads before anything is torn down (in the sanitizer build too).
if(TARGET hexguard)
  # A sanitizer build starts several times slower: fewer rounds keep its run short, the
  # development build does the many.
  set(short_runs 40)
  if(CMAKE_CXX_FLAGS MATCHES "sanitize")
    set(short_runs 10)
  endif()
  add_test(NAME hexguard_short_runs
    COMMAND ${CMAKE_COMMAND} -DHEXGUARD=$<TARGET_FILE:hexguard> -DDATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/short-runs-data
            -DRUNS=${short_runs} -P ${CMAKE_CURRENT_LIST_DIR}/ShortRuns.cmake)
  set_tests_properties(hexguard_short_runs PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 900)
endif()
