// Speech Dispatcher's client functions that the Orca driver uses, opened on first use (see
// common/OnDemandLibrary.h): a program run without Orca never loads them.
#include "common/OnDemandLibrary.h"

#include <libspeechd.h>

namespace {

// The library named by its soname; constinit means it needs no dynamic initialisation, so it is
// ready whenever a wrapper is first called.
constinit TOnDemandLibrary Speechd("libspeechd.so.2");

} // namespace

extern "C" {

// Each wrapper carries libspeechd's own name and signature, so the client code calls it as if
// linked to the library. When Real is empty, out-pointers are set to null and null or -1 is
// returned.
SPDConnectionAddress* spd_get_default_address(char** error)
{
    TICKORA_ON_DEMAND(Speechd, spd_get_default_address);
    if (Real)
        return Real(error);
    if (error)
        *error = nullptr;
    return nullptr;
}

void SPDConnectionAddress__free(SPDConnectionAddress* address)
{
    // With no library there is nothing to free, because spd_get_default_address then never hands
    // out an address.
    TICKORA_ON_DEMAND(Speechd, SPDConnectionAddress__free);
    if (Real)
        Real(address);
}

SPDConnection* spd_open2(const char* client_name, const char* connection_name, const char* user_name,
                         SPDConnectionMode mode, const SPDConnectionAddress* address, int autospawn,
                         char** error_result)
{
    TICKORA_ON_DEMAND(Speechd, spd_open2);
    if (Real)
        return Real(client_name, connection_name, user_name, mode, address, autospawn, error_result);
    if (error_result)
        *error_result = nullptr;
    return nullptr;
}

void spd_close(SPDConnection* connection)
{
    TICKORA_ON_DEMAND(Speechd, spd_close);
    if (Real)
        Real(connection);
}

int spd_execute_command_with_reply(SPDConnection* connection, const char* command, char** reply)
{
    TICKORA_ON_DEMAND(Speechd, spd_execute_command_with_reply);
    if (Real)
        return Real(connection, command, reply);
    // The reply is cleared so that the caller's std::free of it does nothing.
    if (reply)
        *reply = nullptr;
    return -1;
}

int spd_set_notification_on(SPDConnection* connection, SPDNotification notification)
{
    TICKORA_ON_DEMAND(Speechd, spd_set_notification_on);
    // -1 is the failure that the caller tests for with != 0.
    return Real ? Real(connection, notification) : -1;
}

int spd_set_language(SPDConnection* connection, const char* language)
{
    TICKORA_ON_DEMAND(Speechd, spd_set_language);
    return Real ? Real(connection, language) : -1;
}

int spd_say(SPDConnection* connection, SPDPriority priority, const char* text)
{
    TICKORA_ON_DEMAND(Speechd, spd_say);
    return Real ? Real(connection, priority, text) : -1;
}

int spd_cancel(SPDConnection* connection)
{
    TICKORA_ON_DEMAND(Speechd, spd_cancel);
    return Real ? Real(connection) : -1;
}

} // extern "C"
