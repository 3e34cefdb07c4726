# The physics world's differential test runs every query against Bullet's collision world as
# well; Bullet is linked into the tests (and the physics benchmark) only, never into the engine.
if(TARGET engine_tests)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
  target_link_libraries(engine_tests PRIVATE PkgConfig::BULLET)
endif()
