# Elements, models, constellations, transactions.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModelElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransactionLog.cpp
)
