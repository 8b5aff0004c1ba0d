# Collection bases, the bloom filter, builders.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AbstractOwnedCollection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AbstractPrimitiveCollection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ElementBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GenericCollectionInterface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReferenceCollection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaturatedBloomFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextSequence.cpp
)
