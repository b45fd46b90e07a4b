// libmpg123's functions that the engine uses, opened on first use (see OnDemandLibrary.h).
#include "audio/SoundLibraries.h"

#include <mpg123.h>

namespace SoundLibraries {

// Every wrapper below looks its function up in this library, which is opened by this name.
// constinit makes the object ready before any dynamic initializer runs.
constinit TOnDemandLibrary Mpg123("libmpg123.so.0");

} // namespace SoundLibraries

using SoundLibraries::Mpg123;

extern "C" {

// Without the function, the wrapper reports MPG123_ERR through error and returns null, so
// OpenHandle stops at its null check.
mpg123_handle* mpg123_new(const char* decoder, int* error)
{
    TICKORA_ON_DEMAND(Mpg123, mpg123_new);
    if (Real)
        return Real(decoder, error);
    if (error)
        *error = MPG123_ERR;
    return nullptr;
}

void mpg123_delete(mpg123_handle* mh)
{
    TICKORA_ON_DEMAND(Mpg123, mpg123_delete);
    if (Real)
        Real(mh);
}

int mpg123_param2(mpg123_handle* mh, int type, long value, double fvalue)
{
    TICKORA_ON_DEMAND(Mpg123, mpg123_param2);
    return Real ? Real(mh, type, value, fvalue) : MPG123_ERR;
}

// Without the function, the list is null with a count of 0, so a caller's loop over the rates runs
// zero times.
void mpg123_rates(const long** list, size_t* number)
{
    TICKORA_ON_DEMAND(Mpg123, mpg123_rates);
    if (Real) {
        Real(list, number);
    } else {
        if (list)
            *list = nullptr;
        if (number)
            *number = 0;
    }
}

int mpg123_format_none(mpg123_handle* mh)
{
    TICKORA_ON_DEMAND(Mpg123, mpg123_format_none);
    return Real ? Real(mh) : MPG123_ERR;
}

int mpg123_format(mpg123_handle* mh, long rate, int channels, int encodings)
{
    TICKORA_ON_DEMAND(Mpg123, mpg123_format);
    return Real ? Real(mh, rate, channels, encodings) : MPG123_ERR;
}

int mpg123_getformat(mpg123_handle* mh, long* rate, int* channels, int* encoding)
{
    TICKORA_ON_DEMAND(Mpg123, mpg123_getformat);
    return Real ? Real(mh, rate, channels, encoding) : MPG123_ERR;
}

int mpg123_open(mpg123_handle* mh, const char* path)
{
    TICKORA_ON_DEMAND(Mpg123, mpg123_open);
    return Real ? Real(mh, path) : MPG123_ERR;
}

int mpg123_close(mpg123_handle* mh)
{
    TICKORA_ON_DEMAND(Mpg123, mpg123_close);
    return Real ? Real(mh) : MPG123_ERR;
}

// done is zeroed first, so a caller that adds it up counts no bytes when the call fails, whether
// or not the library is present.
int mpg123_read(mpg123_handle* mh, void* outmemory, size_t outmemsize, size_t* done)
{
    TICKORA_ON_DEMAND(Mpg123, mpg123_read);
    if (done)
        *done = 0;
    return Real ? Real(mh, outmemory, outmemsize, done) : MPG123_ERR;
}

int mpg123_scan(mpg123_handle* mh)
{
    TICKORA_ON_DEMAND(Mpg123, mpg123_scan);
    return Real ? Real(mh) : MPG123_ERR;
}

// The fallback is MPG123_ERR as an off_t, which is negative, so OpenMpegFile announces 0 frames
// and ScanMpegLength returns -1.
off_t mpg123_length(mpg123_handle* mh)
{
    TICKORA_ON_DEMAND(Mpg123, mpg123_length);
    return Real ? Real(mh) : static_cast<off_t>(MPG123_ERR);
}

} // extern "C"
