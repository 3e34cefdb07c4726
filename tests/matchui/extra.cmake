# The match interface's screenshot tests (the HUD, the card screen) draw the real gameplay scene
# through the SDL front end's software renderer.
file(GLOB matchui_sdl_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/*_sdltest.cpp)
if(matchui_sdl_test_sources AND TARGET engine_sdl AND TARGET game_matchui)
  add_executable(matchui_sdl_tests ${matchui_sdl_test_sources})
  target_link_libraries(matchui_sdl_tests PRIVATE test_support engine_sdl ${match_world_libs})
  target_compile_definitions(matchui_sdl_tests PRIVATE HEXGUARD_SDL_REFERENCE_DIR="${CMAKE_CURRENT_LIST_DIR}/../engine/sdl/reference")
  hexguard_link_whole(matchui_sdl_tests engine ${match_world_libs})
  gtest_discover_tests(matchui_sdl_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HEXGUARD_SOURCE_DIR=${PROJECT_SOURCE_DIR};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
