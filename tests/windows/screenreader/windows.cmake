# Included by windows/CMakeLists.txt with ${test_target} = tickora-wintests-screenreader.
# The driver and facade tests over test doubles run here as they do in the Linux build.
target_sources(${test_target} PRIVATE
  ${TICKORA_TOP}/tests/screenreader/SprachausgabeTest.cpp
  ${TICKORA_TOP}/tests/screenreader/ScreenReaderDriverJAWSTest.cpp
  ${TICKORA_TOP}/tests/screenreader/ScreenReaderDriverNVDATest.cpp)
target_include_directories(${test_target} PRIVATE ${TICKORA_TOP}/tests/screenreader)
