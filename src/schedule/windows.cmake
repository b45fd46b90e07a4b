# The parts of the schedule subsystem that are plain C++ on Windows, built and tested without Qt.

# Replacing a file in one step (the settings file, the updater's file).
list(APPEND TICKORA_SCHEDULE_WINDOWS_SOURCES SafeFileWrite_windows.cpp)
list(APPEND TICKORA_SCHEDULE_WINDOWS_LIBS bcrypt)
