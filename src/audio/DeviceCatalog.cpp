#include "audio/DeviceCatalog.h"

#include "audio/SoundLibraries.h"

#include <AL/alc.h>

namespace {

bool HasFullList()
{
    return alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE;
}

} // namespace

namespace DeviceCatalog {

std::vector<std::string> OutputNames()
{
    const TOnDemandLibrary::THold hold(SoundLibraries::OpenAl);
    std::vector<std::string> names;
    // A list of texts, each ended by a zero, the whole ended by an empty one.
    const ALCchar* list = alcGetString(nullptr, HasFullList() ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    while (list && *list) {
        names.emplace_back(list);
        list += names.back().size() + 1;
    }
    return names;
}

std::string DefaultOutputName()
{
    const TOnDemandLibrary::THold hold(SoundLibraries::OpenAl);
    const ALCchar* name =
        alcGetString(nullptr, HasFullList() ? ALC_DEFAULT_ALL_DEVICES_SPECIFIER : ALC_DEFAULT_DEVICE_SPECIFIER);
    return name ? std::string(name) : std::string();
}

} // namespace DeviceCatalog
