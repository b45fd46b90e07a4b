#pragma once

#include <cstdint>
#include <string>

// One running instance per user. Windows: the named mutex. Linux: an exclusive flock on a lock
// file in the runtime folder; the kernel frees it when the holder ends, also after a crash.
// Qt-free.

// The mutex name, the same text as the main window's caption.
inline constexpr char16_t kSingleInstanceName[] = u"Tickora V1.01";

class TSingleInstanceLock {
public:
    // Claims the lock named AName for this process.
    explicit TSingleInstanceLock(const std::u16string& AName = kSingleInstanceName);
    ~TSingleInstanceLock();
    TSingleInstanceLock(const TSingleInstanceLock&) = delete;
    TSingleInstanceLock& operator=(const TSingleInstanceLock&) = delete;

    // Another process held the lock already: this is a second instance.
    bool AlreadyExisted() const { return FAlreadyExisted; }
    // This process holds the lock. False for a second instance, and when the lock could not be made
    // at all (then the program runs anyway, as a first instance).
    bool Held() const;
    // Gives the lock up; also done by the destructor.
    void Release();

private:
    std::intptr_t FHandle;
    bool FAlreadyExisted = false;
};

// The program entry's check. First instance (ALock not claimed by another process): true. Second
// instance: when a window whose caption ends with ACaption exists, asks it through the relay of
// AAppName to come to the front; then false, and the program ends without a window. When the
// request cannot be written, AProblem (if given) says why, in German for the user; else it is empty.
bool SingleInstanceCheck(const TSingleInstanceLock& ALock, const std::u16string& ACaption = kSingleInstanceName,
                         const std::u16string& AAppName = u"Tickora", std::u16string* AProblem = nullptr);
