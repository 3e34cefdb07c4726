# The child processes that the store's crash-safety, two-process and permission tests start and kill.
if(TARGET engine_tests)
  add_executable(store_writer_child ${CMAKE_CURRENT_LIST_DIR}/StoreWriterChild.cpp)
  target_link_libraries(store_writer_child PRIVATE engine)
  add_executable(store_open_child ${CMAKE_CURRENT_LIST_DIR}/StoreOpenChild.cpp)
  target_link_libraries(store_open_child PRIVATE engine)
  add_dependencies(engine_tests store_writer_child store_open_child)
  target_compile_definitions(engine_tests PRIVATE
    HEXGUARD_STORE_WRITER_CHILD="$<TARGET_FILE:store_writer_child>"
    HEXGUARD_STORE_OPEN_CHILD="$<TARGET_FILE:store_open_child>")
endif()

# The game itself on a save it must not touch (a folder where the -wal should be): it stops with
# exit status 1 and the store's message, and the save is left as it was.
if(TARGET hexguard)
  set(blocked_store_dir ${CMAKE_CURRENT_BINARY_DIR}/blocked-store-data)
  add_test(NAME hexguard_blocked_store_stops_cleanly
    COMMAND sh -c "rm -rf '${blocked_store_dir}' && mkdir -p '${blocked_store_dir}/profiles/default.db-wal' && \
printf kept > '${blocked_store_dir}/profiles/default.db' && \
out=$('$<TARGET_FILE:hexguard>' --headless --frames 1 --data-dir '${blocked_store_dir}' 2>&1); rc=$?; echo \"$out\"; \
[ $rc -eq 1 ] && echo \"$out\" | grep -q 'default.db-wal\" is a folder, not a file' && \
[ \"$(cat '${blocked_store_dir}/profiles/default.db')\" = kept ] && [ $(ls '${blocked_store_dir}/profiles' | wc -l) -eq 2 ]")
endif()
