// libopenmpt's functions that the engine uses, opened on first use (see OnDemandLibrary.h).
#include "audio/SoundLibraries.h"

#include <libopenmpt/libopenmpt.h>

namespace SoundLibraries {

// libopenmpt's wrappers resolve against this library name. constinit gives the object constant
// initialization, so it exists before any code runs.
constinit TOnDemandLibrary Openmpt("libopenmpt.so.0");

} // namespace SoundLibraries

using SoundLibraries::Openmpt;

extern "C" {

// Without the library, OPENMPT_ERROR_FUNC_RESULT_NONE is returned, which asks for no action on the
// error.
int openmpt_error_func_ignore(int error, void* user)
{
    TICKORA_ON_DEMAND(Openmpt, openmpt_error_func_ignore);
    return Real ? Real(error, user) : OPENMPT_ERROR_FUNC_RESULT_NONE;
}

void openmpt_log_func_silent(const char* message, void* user)
{
    TICKORA_ON_DEMAND(Openmpt, openmpt_log_func_silent);
    if (Real)
        Real(message, user);
}

// Without the library, the recommended size is 0, so a header read of that size reads nothing.
size_t openmpt_probe_file_header_get_recommended_size(void)
{
    TICKORA_ON_DEMAND(Openmpt, openmpt_probe_file_header_get_recommended_size);
    return Real ? Real() : 0;
}

// Without the library, this reports OPENMPT_ERROR_GENERAL with a null message and returns the
// probe's error result. A caller therefore never takes the file for a module.
int openmpt_probe_file_header(uint64_t flags, const void* data, size_t size, uint64_t filesize,
                              openmpt_log_func logfunc, void* loguser, openmpt_error_func errfunc, void* erruser,
                              int* error, const char** error_message)
{
    TICKORA_ON_DEMAND(Openmpt, openmpt_probe_file_header);
    if (Real)
        return Real(flags, data, size, filesize, logfunc, loguser, errfunc, erruser, error, error_message);
    if (error)
        *error = OPENMPT_ERROR_GENERAL;
    if (error_message)
        *error_message = nullptr;
    return OPENMPT_PROBE_FILE_HEADER_RESULT_ERROR;
}

// Without the library, no module is created; the error is reported the same way as in the probe
// above.
openmpt_module* openmpt_module_create_from_memory2(const void* filedata, size_t filesize, openmpt_log_func logfunc,
                                                   void* loguser, openmpt_error_func errfunc, void* erruser,
                                                   int* error, const char** error_message,
                                                   const openmpt_module_initial_ctl* ctls)
{
    TICKORA_ON_DEMAND(Openmpt, openmpt_module_create_from_memory2);
    if (Real)
        return Real(filedata, filesize, logfunc, loguser, errfunc, erruser, error, error_message, ctls);
    if (error)
        *error = OPENMPT_ERROR_GENERAL;
    if (error_message)
        *error_message = nullptr;
    return nullptr;
}

void openmpt_module_destroy(openmpt_module* mod)
{
    TICKORA_ON_DEMAND(Openmpt, openmpt_module_destroy);
    if (Real)
        Real(mod);
}

// A result of 0 is libopenmpt's answer for a control that was not set.
int openmpt_module_ctl_set_text(openmpt_module* mod, const char* ctl, const char* value)
{
    TICKORA_ON_DEMAND(Openmpt, openmpt_module_ctl_set_text);
    return Real ? Real(mod, ctl, value) : 0;
}

// Without the library, 0 is returned, libopenmpt's result for a repeat count that was not set.
int openmpt_module_set_repeat_count(openmpt_module* mod, int32_t repeat_count)
{
    TICKORA_ON_DEMAND(Openmpt, openmpt_module_set_repeat_count);
    return Real ? Real(mod, repeat_count) : 0;
}

// Without the library, the duration is 0 seconds.
double openmpt_module_get_duration_seconds(openmpt_module* mod)
{
    TICKORA_ON_DEMAND(Openmpt, openmpt_module_get_duration_seconds);
    return Real ? Real(mod) : 0.0;
}

// Without the library, 0 frames are read, which a caller sees the same way as the end of the
// module.
size_t openmpt_module_read_interleaved_float_stereo(openmpt_module* mod, int32_t samplerate, size_t count,
                                                    float* interleaved_stereo)
{
    TICKORA_ON_DEMAND(Openmpt, openmpt_module_read_interleaved_float_stereo);
    return Real ? Real(mod, samplerate, count, interleaved_stereo) : 0;
}

} // extern "C"
