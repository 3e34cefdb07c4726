# The towers' screenshot tests draw whole matches through the SDL front end's software renderer.
file(GLOB towers_sdl_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/*_sdltest.cpp)
if(towers_sdl_test_sources AND TARGET engine_sdl AND TARGET game_towers)
  add_executable(towers_sdl_tests ${towers_sdl_test_sources})
  target_link_libraries(towers_sdl_tests PRIVATE test_support engine_sdl ${match_world_libs})
  target_compile_definitions(towers_sdl_tests PRIVATE HEXGUARD_SDL_REFERENCE_DIR="${CMAKE_CURRENT_LIST_DIR}/../engine/sdl/reference")
  hexguard_link_whole(towers_sdl_tests engine ${match_world_libs})
  gtest_discover_tests(towers_sdl_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HEXGUARD_SOURCE_DIR=${PROJECT_SOURCE_DIR};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
# Whole matches counted for heap allocations per frame: a binary of their own, as counting owns
# the global allocation functions.
file(GLOB towers_alloc_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/*_alloctest.cpp)
if(towers_alloc_test_sources AND TARGET game_towers)
  add_executable(towers_alloc_tests ${towers_alloc_test_sources})
  target_link_libraries(towers_alloc_tests PRIVATE test_support ${match_world_libs})
  hexguard_link_whole(towers_alloc_tests engine ${match_world_libs})
  gtest_discover_tests(towers_alloc_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HEXGUARD_SOURCE_DIR=${PROJECT_SOURCE_DIR};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
