#pragma once

// A library that is opened when one of its functions is first called instead of when the program
// starts, so that the main window does not wait for it: the sound libraries (with all the
// libraries they bring) and Speech Dispatcher's. Each such library's functions are defined in a
// file of their own (…OnDemand.cpp) with the library's own declarations; each looks its real
// function up once and calls it. When a library cannot be opened, its functions answer as they do
// on failure (no device, no file, no connection, an error code).

class TOnDemandLibrary {
public:
    // ASoname: the versioned file name the package installs, e.g. "libopenal.so.1".
    // Constant: usable from any other file's start-up code.
    constexpr explicit TOnDemandLibrary(const char* ASoname)
        : FSoname(ASoname)
    {
    }
    // The library's function AName, or null when the library or the function is missing.
    void* Function(const char* AName);

private:
    const char* FSoname;
    void* FHandle = nullptr;
    bool FOpened = false;
};

// Looks the real function up once, into a static Real of the function's own type.
#define TICKORA_ON_DEMAND_NAME_(Name) #Name
#define TICKORA_ON_DEMAND_NAME(Name) TICKORA_ON_DEMAND_NAME_(Name)
#define TICKORA_ON_DEMAND(Library, Name)                                                                              \
    static const auto Real = reinterpret_cast<decltype(&Name)>(Library.Function(TICKORA_ON_DEMAND_NAME(Name)))
