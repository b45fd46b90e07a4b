#include "audio/SoundLibraries.h"

#include <array>

namespace SoundLibraries {

namespace {

std::array<TOnDemandLibrary*, 4> All()
{
    // libsndfile before the decoders it may have brought along, OpenAL last.
    return {&Sndfile, &Mpg123, &Openmpt, &OpenAl};
}

} // namespace

bool CloseUnheld()
{
    bool all = true;
    for (TOnDemandLibrary* library : All())
        all = library->Close() && all;
    return all;
}

bool AnyOpen()
{
    for (const TOnDemandLibrary* library : All()) {
        if (library->IsOpen())
            return true;
    }
    return false;
}

} // namespace SoundLibraries
