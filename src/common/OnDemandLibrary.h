#pragma once

#include <atomic>
#include <cstdint>

// A library that is opened when one of its functions is first called instead of when the program
// starts, so that the main window does not wait for it: the sound libraries (with all the
// libraries they bring) and Speech Dispatcher's. Each such library's functions are defined in a
// file of their own (…OnDemand.cpp) with the library's own declarations; each looks its real
// function up on its first call and keeps it until the library is closed. When a library cannot be
// opened, its functions answer as they do on failure (no device, no file, no connection, an error
// code).
//
// Closing gives the library's memory back while it is not needed; the next call opens it again and
// looks its functions up anew. Close is refused while anything holds the library (THold): whatever
// keeps something the library made (a device, an open file) or is about to call into it has to hold
// it, and a caller that closes has to know that nothing calls in without a hold meanwhile (the
// audio engine closes the sound libraries under its own lock, see audio/EngineState.h).

// Where a wrapper keeps its function: valid while Generation is the library's.
struct TOnDemandFunction {
    std::atomic<void*> Address{nullptr};
    std::atomic<std::uint64_t> Generation{0};
};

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
    // As above, kept in ASlot: a call after the first costs two atomic reads.
    void* Function(TOnDemandFunction& ASlot, const char* AName)
    {
        if (ASlot.Generation.load(std::memory_order_acquire) == FGeneration.load(std::memory_order_acquire))
            return ASlot.Address.load(std::memory_order_relaxed);
        return LookUp(ASlot, AName);
    }

    // Keeps the library from being closed while it lives; it does not open it.
    class THold {
    public:
        THold() = default;
        explicit THold(TOnDemandLibrary& ALibrary);
        THold(THold&& AOther) noexcept;
        THold& operator=(THold&& AOther) noexcept;
        ~THold();

    private:
        TOnDemandLibrary* FLibrary = nullptr;
    };

    // Unmaps the library unless something holds it; false then. A library that is not open counts
    // as closed. Its functions look themselves up anew on their next call.
    bool Close();
    // Whether the library is open now (a failed open counts as open: it is not tried again).
    bool IsOpen() const;

private:
    void* LookUp(TOnDemandFunction& ASlot, const char* AName);
    // Under the open mutex.
    void* HandleLocked();

    const char* FSoname;
    void* FHandle = nullptr;
    bool FOpened = false;
    int FHolds = 0;
    // Counts the closes from 1, so that a slot never filled (0) is never taken as valid.
    std::atomic<std::uint64_t> FGeneration{1};
};

// Looks the real function up on the first call after each open, into Real of the function's own type.
#define TICKORA_ON_DEMAND_NAME_(Name) #Name
#define TICKORA_ON_DEMAND_NAME(Name) TICKORA_ON_DEMAND_NAME_(Name)
#define TICKORA_ON_DEMAND(Library, Name)                                                                              \
    static constinit TOnDemandFunction Slot;                                                                          \
    const auto Real = reinterpret_cast<decltype(&Name)>(Library.Function(Slot, TICKORA_ON_DEMAND_NAME(Name)))
