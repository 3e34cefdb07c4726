# The runtime's lifecycle counted for heap allocations: a binary of its own, as counting owns the
# global allocation functions.
file(GLOB engine_core_alloc_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_alloctest.cpp)
if(engine_core_alloc_test_sources)
  add_executable(engine_alloc_tests ${engine_core_alloc_test_sources})
  target_link_libraries(engine_alloc_tests PRIVATE test_support)
  hexguard_link_whole(engine_alloc_tests engine)
  gtest_discover_tests(engine_alloc_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HEXGUARD_SOURCE_DIR=${PROJECT_SOURCE_DIR};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
