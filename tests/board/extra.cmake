# The board's screenshot tests draw the shop row over a board through the SDL front end's
# software renderer.
file(GLOB board_sdl_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/*_sdltest.cpp)
if(board_sdl_test_sources AND TARGET engine_sdl AND TARGET game_board)
  add_executable(board_sdl_tests ${board_sdl_test_sources})
  target_link_libraries(board_sdl_tests PRIVATE test_support engine_sdl game_board)
  target_compile_definitions(board_sdl_tests PRIVATE HEXGUARD_SDL_REFERENCE_DIR="${CMAKE_CURRENT_LIST_DIR}/../engine/sdl/reference")
  hexguard_link_whole(board_sdl_tests engine game_core game_services game_gamedata game_match game_board game_towers)
  gtest_discover_tests(board_sdl_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HEXGUARD_SOURCE_DIR=${PROJECT_SOURCE_DIR};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
