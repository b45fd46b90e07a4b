#pragma once

#include "system/RelayCommand.h"

#include <string>
#include <vector>

// The command relay between instances: a few text values in the user's relay store (the registry
// key HKEY_CURRENT_USER\Tickora on Windows, the folder $XDG_RUNTIME_DIR/Tickora on Linux) that the
// running instance's watcher takes and turns into calls on its main window. Other programs use the
// same value names, so they are fixed.
//
// Qt-free: compiled into the Windows glue as well.

inline constexpr char16_t kRelayAppName[] = u"Tickora";
inline constexpr char16_t kRelayValueParameters[] = u"ProgramParameters";
inline constexpr char16_t kRelayValueSetFocus[] = u"ProgramSetFocus";
inline constexpr char16_t kRelayValueClose[] = u"ProgramClose";

// Each field is empty when not set.
struct TRegistrySettings {
    std::u16string Parameters; // a command line to hand over
    std::u16string SetFocus;   // non-empty: bring the running instance to the front
    std::u16string Close;      // non-empty: save and close the running instance
    // Commands of callers that wait for an answer (RelayCommand.h), all carried out.
    std::vector<TRelayRequest> Commands{};

    bool operator==(const TRegistrySettings&) const = default;
};

// What the main window does for a relayed command; always called on the main thread. The main
// window implements it (it stands in for the window messages of the relay).
class TRelayReceiver {
public:
    virtual ~TRelayReceiver() = default;
    // A handed-over command line; the main window does nothing with it.
    virtual void RelayParameters(const std::u16string& AText) = 0;
    // Bring the program to the front.
    virtual void RelaySetFocus() = 0;
    // Save the settings and close without asking.
    virtual void RelayClose() = 0;
    // A command of a caller that waits for the answer ("--say-time" and its arguments).
    virtual TRelayAnswer RelayCommand(const std::vector<std::u16string>& AWords) = 0;
};

// Drops control characters and blanks from both ends.
std::u16string TrimBlanks(const std::u16string& AText);

// AText when not empty; otherwise AProgramParameters, each trimmed, empty ones left out, joined by
// "|". A kept parameter is followed by "|" unless it is the last one, so a blank last parameter
// leaves a trailing "|".
std::u16string ParametersToText(const std::u16string& AText, const std::vector<std::u16string>& AProgramParameters);
// The same over this program's own command-line parameters.
std::u16string ParametersToText(const std::u16string& AText);

// This program's command-line parameters, without the program itself.
std::vector<std::u16string> ProgramParameters();

TRegistrySettings MakeRegistrySettings(const std::u16string& AParameters, const std::u16string& ASetFocus,
                                       const std::u16string& AClose);
// SetFocus is AText, or "1" when AText is empty.
TRegistrySettings MakeSetFocusSettings(const std::u16string& AText);

// Writes the non-empty fields, in the order Parameters, SetFocus, Close, creating the store when
// missing. All fields empty: nothing is written, true. False when the store cannot be opened or a
// value cannot be written.
bool WriteRegistrySettings(const std::u16string& AAppName, const TRegistrySettings& ASettings);

// Empties ASettings, then takes (reads and deletes) the three values that exist and the callers'
// commands, and removes the store when nothing is left in it. Answers whether a value was found (an empty one counts). A
// missing store, or a value that is not a text, answers false; values not yet taken then stay.
bool ReadRegistrySettings(const std::u16string& AAppName, TRegistrySettings& ASettings);

// The one command relayed for a read: the first non-empty field in the order Parameters, SetFocus,
// Close, the other two emptied. All empty when nothing is to be relayed.
TRegistrySettings FirstRegistryCommand(const TRegistrySettings& ASettings);

// The command procedure of a caller's request, run on the main thread: AAppHandle carries it out,
// and its answer goes to the caller through the relay of AAppName. A null window (gone meanwhile)
// answers that the program is ending.
void RunRelayRequest(TRelayReceiver* AAppHandle, const std::u16string& AAppName, const TRelayRequest& ARequest);

// Hands ParametersToText(AText), trimmed, to AWindow; nothing when that is empty or AWindow is null.
void SendParameters(TRelayReceiver* AWindow, const std::u16string& AText);

// The command procedure of the relay, run on the main thread: parameters, else bring to front, else
// close. A null window (gone meanwhile) drops the command.
void RunRegistryCommand(TRelayReceiver* AAppHandle, const std::u16string& AParameters, const std::u16string& ASetFocus,
                        const std::u16string& AClose);
