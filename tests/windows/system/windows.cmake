# Autostart and shell helpers: the Qt-free tests of the Linux build run here too, and a stand-in
# editor shows which program OpenTextFile starts, and with what.
target_sources(${test_target} PRIVATE
  ${TICKORA_TOP}/tests/system/DateNamesTest.cpp
  ${TICKORA_TOP}/tests/system/EditorSearchTest.cpp)
add_executable(tickora-wintest-fake-editor ${CMAKE_CURRENT_LIST_DIR}/helper/FakeEditor.cpp)
target_link_options(tickora-wintest-fake-editor PRIVATE -mwindows -municode)
add_dependencies(${test_target} tickora-wintest-fake-editor)
target_link_libraries(${test_target} PRIVATE ole32 uuid shell32 user32 advapi32)

# Single instance and command relay: the Qt-free rules of the Linux build run here too.
target_sources(${test_target} PRIVATE ${TICKORA_TOP}/tests/system/RelayRulesTest.cpp
  ${TICKORA_TOP}/tests/system/SystemTextsTest.cpp)
