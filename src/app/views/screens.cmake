target_sources(noughts_harness PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MenuViews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogViews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelViews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../art/MenuArt.cpp
)
