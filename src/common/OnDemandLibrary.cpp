#include "common/OnDemandLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace {

std::mutex& OpenMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

void* TOnDemandLibrary::Function(const char* AName)
{
    void* handle;
    {
        // The refill thread and the main thread may both be first.
        std::lock_guard lock(OpenMutex());
        if (!FOpened) {
            FOpened = true;
            // Never closed: the functions looked up stay in use until the program ends.
            FHandle = dlopen(FSoname, RTLD_NOW | RTLD_LOCAL);
        }
        handle = FHandle;
    }
    return handle ? dlsym(handle, AName) : nullptr;
}
