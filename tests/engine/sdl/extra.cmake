# The SDL front end's tests link the SDL library and find their reference images here.
file(GLOB sdl_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_sdltest.cpp)
if(sdl_test_sources AND TARGET engine_sdl)
  add_executable(sdl_tests ${sdl_test_sources} ${CMAKE_CURRENT_LIST_DIR}/SampleBoard.cpp)
  target_link_libraries(sdl_tests PRIVATE test_support engine_sdl)
  target_compile_definitions(sdl_tests PRIVATE HEXGUARD_SDL_REFERENCE_DIR="${CMAKE_CURRENT_LIST_DIR}/reference")
  gtest_discover_tests(sdl_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
