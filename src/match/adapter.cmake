# The computer participant and its adapter, added to noughts_game.
target_sources(noughts_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DataPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataAI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AIPowerful.cpp
)
