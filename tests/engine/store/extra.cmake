# The child process that the store's crash-safety and two-process tests start and kill.
if(TARGET engine_tests)
  add_executable(store_writer_child ${CMAKE_CURRENT_LIST_DIR}/StoreWriterChild.cpp)
  target_link_libraries(store_writer_child PRIVATE engine)
  add_dependencies(engine_tests store_writer_child)
  target_compile_definitions(engine_tests PRIVATE
    HEXGUARD_STORE_WRITER_CHILD="$<TARGET_FILE:store_writer_child>")
endif()
