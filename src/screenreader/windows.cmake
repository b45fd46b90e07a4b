# The screen reader subsystem in the Windows build: the portable files and the Win32 glue; JAWS and
# NVDA only (Orca is a Linux screen reader).
set(TICKORA_SCREENREADER_WINDOWS_SOURCES
  ScreenReaderDriver.cpp
  ScreenReaderDriverJAWS.cpp
  ScreenReaderDriverNVDA.cpp
  SpeechLanguage.cpp
  Sprachausgabe.cpp
  DirectSpeech_windows.cpp
  ComInitialization_windows.cpp
  JawsAutomation_windows.cpp
  NvdaControllerClient_windows.cpp
  OrcaDriverFactory_windows.cpp
)
set(TICKORA_SCREENREADER_WINDOWS_LIBS ole32 oleaut32 uuid user32)
