#pragma once

#include <memory>
#include <string>
#include <vector>

// The place where relay values live: one registry key under HKEY_CURRENT_USER on Windows, one
// private folder in the runtime folder on Linux (one file per value). Qt-free.
class TRelayStore {
public:
    enum class TTakeResult {
        trMissing, // no value of that name
        trTaken,   // read and deleted
        trNotText, // exists but is not a text value (or cannot be read); left in place
    };

    virtual ~TRelayStore() = default;

    // Reads the value AName and deletes it. A value written again meanwhile is kept for the next
    // take rather than deleted unread.
    virtual TTakeResult TakeValue(const std::u16string& AName, std::u16string& AText) = 0;

    // Replaces the value AName as a whole; a reader never sees half of it.
    virtual bool WriteValue(const std::u16string& AName, const std::u16string& AText) = 0;

    // The names of the values in the store now, in no particular order; empty when it holds none.
    virtual std::vector<std::u16string> ValueNames() = 0;

    // Removes the store itself when it holds no value of any name. Closes the store.
    virtual void DeleteIfEmpty() = 0;
};

// Opens the store of AAppName (a leading backslash is dropped). ACreate creates it when missing.
// Null when it does not exist (and ACreate is false) or cannot be opened safely.
std::unique_ptr<TRelayStore> OpenRelayStore(const std::u16string& AAppName, bool ACreate);

// Why a value cannot be written to the store of AAppName, in German for the user, naming the place:
// for the message of a start that cannot reach the running instance.
std::u16string RelayStoreProblem(const std::u16string& AAppName);
