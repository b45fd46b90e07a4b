# Included by windows/CMakeLists.txt with ${test_target} = tickora-wintests-screenreader.
# The driver and facade tests over test doubles run here as they do in the Linux build.
target_sources(${test_target} PRIVATE
  ${TICKORA_TOP}/tests/screenreader/SprachausgabeTest.cpp
  ${TICKORA_TOP}/tests/screenreader/SprachausgabeDriversTest.cpp
  ${TICKORA_TOP}/tests/screenreader/ScreenReaderDriverJAWSTest.cpp
  ${TICKORA_TOP}/tests/screenreader/ScreenReaderDriverNVDATest.cpp)
target_include_directories(${test_target} PRIVATE ${TICKORA_TOP}/tests/screenreader)

# Stand-ins for NVDA's controller client and JAWS's automation server, built into bin/fakes/; the
# tests put them in place (beside the program, in the registry) only while they need them.
foreach(fake nvdaControllerClient64 FakeJawsServer)
  if(fake STREQUAL nvdaControllerClient64)
    add_library(${fake} SHARED ${CMAKE_CURRENT_LIST_DIR}/fakes/FakeNvdaControllerClient.cpp)
  else()
    add_library(${fake} SHARED ${CMAKE_CURRENT_LIST_DIR}/fakes/FakeJawsServer.cpp)
    target_link_libraries(${fake} PRIVATE ole32 oleaut32 uuid)
  endif()
  set_target_properties(${fake} PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/fakes)
  add_dependencies(${test_target} ${fake})
endforeach()
