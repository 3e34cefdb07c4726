# Runs the game many times in a row for 1, 2 and 3 frames, headless and in a window: a run that
# ends while start-up work is still going on other threads must exit cleanly every time.
#   cmake -DHEXGUARD=<executable> -DDATA_DIR=<folder> -DRUNS=<runs per case> -P ShortRuns.cmake
foreach(required HEXGUARD DATA_DIR RUNS)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "ShortRuns.cmake needs -D${required}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
set(failures 0)
foreach(run RANGE 1 ${RUNS})
  foreach(mode --headless --window)
    foreach(frames 1 2 3)
      # Without --headless the game opens its window (on the dummy video driver under ctest).
      set(args --frames ${frames} --data-dir "${DATA_DIR}")
      if(mode STREQUAL "--headless")
        list(PREPEND args --headless)
      endif()
      execute_process(COMMAND "${HEXGUARD}" ${args}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
      if(NOT result STREQUAL "0")
        math(EXPR failures "${failures} + 1")
        message(SEND_ERROR "run ${run}, ${mode} --frames ${frames}: ended with '${result}'\n${output}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} short runs did not exit cleanly")
endif()
