# Run by "cmake --install": the command bin/tickora and the desktop launcher, made for the prefix
# actually installed to (which --prefix may change after configuring).
set(bin "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
file(MAKE_DIRECTORY "${bin}")
file(REMOVE "${bin}/tickora")
# Relative, so the installed tree can be moved; the program finds its folder through the link.
file(CREATE_LINK ../lib/tickora/tickora "${bin}/tickora" SYMBOLIC)
message(STATUS "Installing: ${bin}/tickora -> ../lib/tickora/tickora")

# The launcher names the command by its full path, so it works whether or not bin/ is on PATH.
set(TICKORA_LAUNCHER "${CMAKE_INSTALL_PREFIX}/bin/tickora")
set(TICKORA_EXEC "${TICKORA_LAUNCHER}")
if(TICKORA_EXEC MATCHES "[ \t\"\\\\$`]")
  # Quoted as the desktop entry rules ask: backslash, quote, dollar and backquote escaped.
  string(REPLACE "\\" "\\\\" TICKORA_EXEC "${TICKORA_EXEC}")
  string(REPLACE "\"" "\\\"" TICKORA_EXEC "${TICKORA_EXEC}")
  string(REPLACE "$" "\\$" TICKORA_EXEC "${TICKORA_EXEC}")
  string(REPLACE "`" "\\`" TICKORA_EXEC "${TICKORA_EXEC}")
  set(TICKORA_EXEC "\"${TICKORA_EXEC}\"")
endif()
# A per cent sign would start a field code.
string(REPLACE "%" "%%" TICKORA_EXEC "${TICKORA_EXEC}")
set(apps "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications")
configure_file("${TICKORA_DATA_DIR}/tickora.desktop.in" "${apps}/tickora.desktop" @ONLY)
message(STATUS "Installing: ${apps}/tickora.desktop")
