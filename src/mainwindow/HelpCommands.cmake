# The "&Hilfe" menu's commands, in a library of their own so that they build and are tested apart
# from the window. The maker's addresses and lines are build settings; empty ones disable their items.
set(TICKORA_MAKER_MAIL "" CACHE STRING "The maker's mail address (menu: Mail an den Programmierer)")
set(TICKORA_MAKER_HOMEPAGE "" CACHE STRING "The maker's home page address (menu: Homepage)")
set(TICKORA_MAKER_DONATION_PAGE "" CACHE STRING "The maker's donation page address (menu: Spenden)")
set(TICKORA_MAKER_RIGHTS_LINE "" CACHE STRING "Information box: the line on rights")
set(TICKORA_MAKER_CONTACT_LINE "" CACHE STRING "Information box: the line on contact")

# Each value goes into a C++ string literal.
foreach(setting MAIL HOMEPAGE DONATION_PAGE RIGHTS_LINE CONTACT_LINE)
  set(value "${TICKORA_MAKER_${setting}}")
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  set(TICKORA_MAKER_${setting}_C "${value}")
endforeach()
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/MakerSettings.h.in
               ${CMAKE_BINARY_DIR}/generated/mainwindow/MakerSettings.h @ONLY)

add_library(tickora_helpcommands STATIC ${CMAKE_CURRENT_SOURCE_DIR}/HelpCommands.cpp)
target_include_directories(tickora_helpcommands PUBLIC ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(tickora_helpcommands PUBLIC tickora_schedule tickora_system tickora_common Qt6::Widgets)
