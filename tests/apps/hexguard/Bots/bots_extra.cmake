# The balance runs' scripted players, on the real gameplay scene; and a short campaign sweep by
# the sweep script on the built game, whose goal check must hold.
if(TARGET hexguard_bots)
  hexguard_test_folder(bots_tests apps/hexguard/Bots hexguard_bots ${match_world_libs})
endif()
# Not in the sanitizer build: there the soak plays whole matches, and a sweep would take minutes.
if(TARGET hexguard AND NOT CMAKE_CXX_FLAGS MATCHES "fsanitize=address")
  find_program(BASH_PROGRAM bash)
  add_test(NAME hexguard_balance_short_sweep
    COMMAND ${BASH_PROGRAM} ${PROJECT_SOURCE_DIR}/scripts/balance.sh --stages "1 2 3" --seeds 1 --no-plots --no-pvp
      --hexguard $<TARGET_FILE:hexguard> --out ${CMAKE_CURRENT_BINARY_DIR}/balance-short)
  set_tests_properties(hexguard_balance_short_sweep PROPERTIES TIMEOUT 60
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
# PvP against each rival personality over three seeds, with the first stage for the campaign's
# goals: every rival beats naive in a share of the matches and loses to sound in a share.
if(TARGET hexguard AND NOT CMAKE_CXX_FLAGS MATCHES "fsanitize=address")
  add_test(NAME hexguard_balance_pvp_sweep
    COMMAND ${BASH_PROGRAM} ${PROJECT_SOURCE_DIR}/scripts/balance.sh --stages 1 --seeds "1 2 3" --no-plots
      --hexguard $<TARGET_FILE:hexguard> --out ${CMAKE_CURRENT_BINARY_DIR}/balance-pvp)
  set_tests_properties(hexguard_balance_pvp_sweep PROPERTIES TIMEOUT 300
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
# The leave-one-out mode of the sweep: its goal check on fixed tables, and a short real run.
if(TARGET hexguard AND NOT CMAKE_CXX_FLAGS MATCHES "fsanitize=address")
  add_test(NAME hexguard_balance_leave_one_out
    COMMAND ${BASH_PROGRAM} ${CMAKE_CURRENT_LIST_DIR}/leave_one_out_test.sh ${PROJECT_SOURCE_DIR}/scripts/balance.sh
      $<TARGET_FILE:hexguard> ${CMAKE_CURRENT_BINARY_DIR}/leave-one-out)
  set_tests_properties(hexguard_balance_leave_one_out PROPERTIES TIMEOUT 60
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
