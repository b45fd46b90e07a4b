# The screen reader subsystem in the Windows build: the portable files and the Win32 glue.
set(TICKORA_SCREENREADER_WINDOWS_SOURCES
  ScreenReaderDriver.cpp
  ScreenReaderDriverJAWS.cpp
  ScreenReaderDriverNVDA.cpp
  Sprachausgabe.cpp
  ComInitialization_windows.cpp
  JawsAutomation_windows.cpp
  NvdaControllerClient_windows.cpp
)
set(TICKORA_SCREENREADER_WINDOWS_LIBS ole32 oleaut32 uuid user32)
