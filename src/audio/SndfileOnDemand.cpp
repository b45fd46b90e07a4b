// libsndfile's functions that the engine uses, opened on first use (see OnDemandLibrary.h).
#include "audio/SoundLibraries.h"

#include <sndfile.h>

namespace SoundLibraries {

// constinit builds the object at compile time; the library itself opens on the first wrapped call.
constinit TOnDemandLibrary Sndfile("libsndfile.so.1");

} // namespace SoundLibraries

using SoundLibraries::Sndfile;

extern "C" {

// Each wrapper forwards to Real when it was found. Otherwise it returns a failure value: a null
// handle, an error code, zero or null.
SNDFILE* sf_open(const char* path, int mode, SF_INFO* sfinfo)
{
    TICKORA_ON_DEMAND(Sndfile, sf_open);
    return Real ? Real(path, mode, sfinfo) : nullptr;
}

int sf_close(SNDFILE* sndfile)
{
    TICKORA_ON_DEMAND(Sndfile, sf_close);
    // Without the library, closing reports a nonzero libsndfile error code.
    return Real ? Real(sndfile) : SF_ERR_UNRECOGNISED_FORMAT;
}

int sf_command(SNDFILE* sndfile, int command, void* data, int datasize)
{
    TICKORA_ON_DEMAND(Sndfile, sf_command);
    return Real ? Real(sndfile, command, data, datasize) : 0;
}

sf_count_t sf_readf_float(SNDFILE* sndfile, float* ptr, sf_count_t frames)
{
    TICKORA_ON_DEMAND(Sndfile, sf_readf_float);
    return Real ? Real(sndfile, ptr, frames) : 0;
}

const char* sf_version_string(void)
{
    TICKORA_ON_DEMAND(Sndfile, sf_version_string);
    return Real ? Real() : nullptr;
}

} // extern "C"
