# The screens around the match: menu, setup and options dialogs, result, rating and quit
# dialogs, level select.
target_sources(noughts_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SetupChoice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UITipOnePlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UITipTowPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UITipOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UITipGameScore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UITipRate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIQuitWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UILevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UILevelBar.cpp
)
