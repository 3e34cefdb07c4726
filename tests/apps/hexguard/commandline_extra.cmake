# The game's command line and start-up gate, tried on the built executable itself.
if(TARGET hexguard)
  add_executable(hexguard_commandline_tests ${CMAKE_CURRENT_LIST_DIR}/CommandLine_test.cpp)
  target_link_libraries(hexguard_commandline_tests PRIVATE test_support)
  add_dependencies(hexguard_commandline_tests hexguard)
  target_compile_definitions(hexguard_commandline_tests PRIVATE HEXGUARD_EXECUTABLE="$<TARGET_FILE:hexguard>")
  if(HEXGUARD_CONTENT_CHECK_AT_START)
    target_compile_definitions(hexguard_commandline_tests PRIVATE HEXGUARD_CONTENT_CHECK_AT_START)
  endif()
  gtest_discover_tests(hexguard_commandline_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
