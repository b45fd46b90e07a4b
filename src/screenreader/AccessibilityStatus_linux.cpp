/*
 * Reads the desktop's screen reader flag over D-Bus without blocking the caller for long.
 * ScreenReaderEnabled opens a connection to the session bus on first use and sends one
 * asynchronous Properties.Get to the accessibility launcher. It then runs sd-bus's processing loop
 * until TStatusReply::Take has stored the answer, the deadline passes or the bus fails. FBus,
 * FPending, FReplied, FAnswer and FResponsive are shared between that loop and the callback. Close
 * drops the pending question before the connection, so a later call starts again from Open and
 * Ask.
 */
#include "screenreader/AccessibilityStatus.h"

#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* LauncherName = "org.a11y.Bus";
constexpr const char* LauncherPath = "/org/a11y/bus";
constexpr const char* StatusInterface = "org.a11y.Status";
constexpr const char* ScreenReaderProperty = "ScreenReaderEnabled";

// A D-Bus address value: bytes outside the always-allowed set are written as %XX.
std::string EscapeAddressValue(const std::string& AValue)
{
    static const char* Hex = "0123456789abcdef";
    std::string escaped;
    for (const unsigned char c : AValue) {
        // Letters, digits and -_/.\* pass unchanged; every other byte becomes a percent sign and
        // two lowercase hex digits.
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || std::strchr("-_/.\\*", c)) {
            escaped += static_cast<char>(c);
        } else {
            // Example: a blank (0x20) gives c >> 4 = 2 and c & 0xF = 0, so it is written as "%20".
            escaped += '%';
            escaped += Hex[c >> 4];
            escaped += Hex[c & 0xF];
        }
    }
    return escaped;
}

} // namespace

// sd-bus calls Take once the reply or an error for the question sent in Ask arrives; AUserData is
// the object passed there.
struct TStatusReply {
    static int Take(sd_bus_message* AReply, void* AUserData, sd_bus_error*)
    {
        auto* self = static_cast<TAccessibilityStatus*>(AUserData);
        self->FReplied = true;
        // Reset first, so an error reply or an unreadable value counts as "not enabled".
        self->FAnswer = false;
        if (sd_bus_message_is_method_error(AReply, nullptr)) {
            // sd-bus's own "no reply in time" is no sign of life; any answer from the bus is.
            if (!sd_bus_message_is_method_error(AReply, SD_BUS_ERROR_NO_REPLY))
                self->FResponsive = true;
            return 0;
        }
        self->FResponsive = true;
        int enabled = 0;
        // The property comes back as a variant; "v", "b" reads the Boolean inside it, and a
        // variant of any other type leaves FAnswer false.
        if (sd_bus_message_read(AReply, "v", "b", &enabled) >= 0)
            self->FAnswer = enabled != 0;
        return 0;
    }
};

std::string SessionBusAddress()
{
    // A non-empty variable is used as it stands, without checks.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    // Used only when the runtime folder is an absolute path; for example "/run/user/1000" gives
    // "unix:path=/run/user/1000/bus".
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/')
        return "unix:path=" + EscapeAddressValue(std::string(runtime) + "/bus");
    return {};
}

TAccessibilityStatus::TAccessibilityStatus(std::chrono::milliseconds AReplyTimeout)
    : FReplyTimeout(AReplyTimeout)
{
}

TAccessibilityStatus::~TAccessibilityStatus()
{
    Close();
}

bool TAccessibilityStatus::ScreenReaderEnabled()
{
    const std::string address = SessionBusAddress();
    // The address is read on every call; if it changed, the old connection and its question are
    // dropped and the new bus gets the full wait.
    if (address != FAddress) {
        Close();
        FAddress = address;
        FResponsive = true;
    }
    if (!FBus && !Open(address))
        return false;
    // A question that is still outstanding is not asked again: its late reply answers this call.
    if (!FPending && !Ask()) {
        Close();
        return false;
    }

    // An unresponsive bus gets a zero wait, so only one round of processing is done.
    const auto deadline = std::chrono::steady_clock::now() + (FResponsive ? FReplyTimeout : std::chrono::milliseconds(0));
    for (;;) {
        int result;
        // sd_bus_process returns a positive value while it did work, so this drains everything
        // queued, including the reply callback.
        while ((result = sd_bus_process(FBus, nullptr)) > 0) {
        }
        if (result < 0) {
            // The bus went away; the next call connects anew.
            Close();
            return false;
        }
        if (FReplied) {
            FReplied = false;
            // Releasing the slot lets the next call ask afresh; sd_bus_slot_unref returns null.
            FPending = sd_bus_slot_unref(FPending);
            return FAnswer;
        }
        // sd_bus_wait takes its timeout in microseconds.
        const auto remaining =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
        if (remaining.count() <= 0) {
            // The question stays asked; its reply is picked up later without waiting for it.
            FResponsive = false;
            return false;
        }
        // An interrupted wait (-EINTR) only goes round the loop again.
        result = sd_bus_wait(FBus, static_cast<std::uint64_t>(remaining.count()));
        if (result < 0 && result != -EINTR) {
            Close();
            return false;
        }
    }
}

bool TAccessibilityStatus::Open(const std::string& AAddress)
{
    if (AAddress.empty())
        return false;
    sd_bus* bus = nullptr;
    if (sd_bus_new(&bus) < 0)
        return false;
    // Connecting and authenticating do not block here: both go on inside sd_bus_process.
    if (sd_bus_set_address(bus, AAddress.c_str()) < 0 || sd_bus_set_bus_client(bus, 1) < 0 || sd_bus_start(bus) < 0) {
        sd_bus_close_unref(bus);
        return false;
    }
    // FBus is set only for a bus that started; on failure it is closed here and stays null.
    FBus = bus;
    return true;
}

bool TAccessibilityStatus::Ask()
{
    sd_bus_message* call = nullptr;
    // If the launcher does not answer, sd-bus's own default timeout delivers a "no reply" error,
    // which Take treats as no sign of life.
    if (sd_bus_message_new_method_call(FBus, &call, LauncherName, LauncherPath, "org.freedesktop.DBus.Properties",
                                       "Get")
        < 0)
        return false;
    // Asking must not start the launcher on a desktop that has none running.
    const bool sent = sd_bus_message_set_auto_start(call, 0) >= 0
                      && sd_bus_message_append(call, "ss", StatusInterface, ScreenReaderProperty) >= 0
                      && sd_bus_call_async(FBus, &FPending, call, &TStatusReply::Take, this, 0) >= 0;
    // The local reference to the message is dropped whether or not sending worked.
    sd_bus_message_unref(call);
    return sent;
}

void TAccessibilityStatus::Close()
{
    // The pending slot goes first, so its callback cannot run on a connection that is being
    // closed.
    FPending = sd_bus_slot_unref(FPending);
    FReplied = false;
    if (FBus)
        FBus = sd_bus_close_unref(FBus);
}
