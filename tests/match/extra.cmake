# The match's screenshot tests draw real boards through the SDL front end's software renderer.
file(GLOB match_sdl_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/*_sdltest.cpp)
if(match_sdl_test_sources AND TARGET engine_sdl AND TARGET game_match)
  add_executable(match_sdl_tests ${match_sdl_test_sources})
  target_link_libraries(match_sdl_tests PRIVATE test_support engine_sdl game_match)
  target_compile_definitions(match_sdl_tests PRIVATE HEXGUARD_SDL_REFERENCE_DIR="${CMAKE_CURRENT_LIST_DIR}/../engine/sdl/reference")
  hexguard_link_whole(match_sdl_tests engine game_core game_services game_gamedata game_match)
  gtest_discover_tests(match_sdl_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HEXGUARD_SOURCE_DIR=${PROJECT_SOURCE_DIR};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
