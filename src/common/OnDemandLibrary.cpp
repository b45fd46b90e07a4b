#include "common/OnDemandLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace {

// One for every library: opening, closing and holding are rare.
std::mutex& OpenMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

void* TOnDemandLibrary::HandleLocked()
{
    // The refill thread and the main thread may both be first.
    if (!FOpened) {
        FOpened = true;
        FHandle = dlopen(FSoname, RTLD_NOW | RTLD_LOCAL);
    }
    return FHandle;
}

void* TOnDemandLibrary::Function(const char* AName)
{
    void* handle;
    {
        std::lock_guard lock(OpenMutex());
        handle = HandleLocked();
    }
    return handle ? dlsym(handle, AName) : nullptr;
}

void* TOnDemandLibrary::LookUp(TOnDemandFunction& ASlot, const char* AName)
{
    std::lock_guard lock(OpenMutex());
    void* handle = HandleLocked();
    void* address = handle ? dlsym(handle, AName) : nullptr;
    ASlot.Address.store(address, std::memory_order_relaxed);
    // The generation last: whoever reads it reads the address that belongs to it.
    ASlot.Generation.store(FGeneration.load(std::memory_order_relaxed), std::memory_order_release);
    return address;
}

bool TOnDemandLibrary::Close()
{
    std::lock_guard lock(OpenMutex());
    if (FHolds > 0)
        return false;
    if (!FOpened)
        return true;
    // First forget every looked-up function, then unmap.
    FGeneration.fetch_add(1, std::memory_order_acq_rel);
    if (FHandle)
        dlclose(FHandle);
    FHandle = nullptr;
    FOpened = false;
    return true;
}

bool TOnDemandLibrary::IsOpen() const
{
    std::lock_guard lock(OpenMutex());
    return FOpened;
}

TOnDemandLibrary::THold::THold(TOnDemandLibrary& ALibrary)
    : FLibrary(&ALibrary)
{
    std::lock_guard lock(OpenMutex());
    ++FLibrary->FHolds;
}

TOnDemandLibrary::THold::THold(THold&& AOther) noexcept
    : FLibrary(AOther.FLibrary)
{
    AOther.FLibrary = nullptr;
}

TOnDemandLibrary::THold& TOnDemandLibrary::THold::operator=(THold&& AOther) noexcept
{
    if (this != &AOther) {
        THold old(std::move(*this));
        FLibrary = AOther.FLibrary;
        AOther.FLibrary = nullptr;
    }
    return *this;
}

TOnDemandLibrary::THold::~THold()
{
    if (!FLibrary)
        return;
    std::lock_guard lock(OpenMutex());
    --FLibrary->FHolds;
}
