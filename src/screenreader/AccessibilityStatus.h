#pragma once

#include <chrono>
#include <string>

struct sd_bus;
struct sd_bus_slot;

// The desktop's "screen reader enabled" flag: the property ScreenReaderEnabled of org.a11y.Status,
// which the accessibility bus launcher (session bus name org.a11y.Bus, object /org/a11y/bus)
// keeps. Desktops set it when their screen reader is switched on.
//
// Asked from the user interface thread, so it never waits longer than the reply timeout, and a bus
// that once let that time pass is not waited for again: later calls only pick up replies that have
// arrived meanwhile, until the bus answers again. The launcher is never started by asking.
class TAccessibilityStatus {
public:
    explicit TAccessibilityStatus(std::chrono::milliseconds AReplyTimeout);
    ~TAccessibilityStatus();
    TAccessibilityStatus(const TAccessibilityStatus&) = delete;
    TAccessibilityStatus& operator=(const TAccessibilityStatus&) = delete;

    // False when there is no session bus, no launcher on it, or no answer in time.
    bool ScreenReaderEnabled();

private:
    bool Open(const std::string& AAddress);
    bool Ask();
    void Close();
    // Takes the bus's reply in sd-bus's callback.
    friend struct TStatusReply;

    std::chrono::milliseconds FReplyTimeout;
    std::string FAddress;
    sd_bus* FBus = nullptr;
    sd_bus_slot* FPending = nullptr;
    bool FReplied = false;
    bool FAnswer = false;
    // False after a question went unanswered in time; true again with the next reply from the bus.
    bool FResponsive = true;
};

// The session bus address: DBUS_SESSION_BUS_ADDRESS, else the user's runtime folder's "bus"
// socket; empty when there is neither.
std::string SessionBusAddress();
