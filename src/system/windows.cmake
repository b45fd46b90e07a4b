# The Windows glue of the system subsystem (Win32 only, no Qt). Each part appends its own lines.

# Single instance and command relay.
list(APPEND TICKORA_SYSTEM_WINDOWS_SOURCES
  LxRegistry.cpp LxRegistry_windows.cpp RelayStore_windows.cpp
  RelayCommand.cpp ProcessIds_windows.cpp OwnProgram_windows.cpp
  SingleInstance.cpp SingleInstance_windows.cpp
  SystemTexts.cpp SystemTexts_noqt.cpp
  WindowLookup.cpp WindowLookup_windows.cpp
)
list(APPEND TICKORA_SYSTEM_WINDOWS_LIBS advapi32 shell32 user32)

# Autostart, shell and folder helpers, date names.
list(APPEND TICKORA_SYSTEM_WINDOWS_SOURCES
  SystemPaths.cpp SystemPaths_windows.cpp
  ShellLink.cpp ShellLink_windows.cpp
  Autostart.cpp
  KnownFolders_windows.cpp
  RunValue_windows.cpp
  ShellRun.cpp ShellRun_windows.cpp
  OpenTextFile.cpp OpenTextFile_windows.cpp
  ForegroundWindow_windows.cpp
  DateNames.cpp DateNames_windows.cpp
)
list(APPEND TICKORA_SYSTEM_WINDOWS_LIBS ole32 uuid shell32 advapi32 user32)

# Suspend and resume by the system's power event numbers.
list(APPEND TICKORA_SYSTEM_WINDOWS_SOURCES PowerEvents_windows.cpp)
