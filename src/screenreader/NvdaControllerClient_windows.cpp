#include "screenreader/NvdaControllerClient.h"

#include <windows.h>

namespace {

// The client must match the program's own bitness.
constexpr const wchar_t* ControllerClientName =
    sizeof(void*) == 8 ? L"nvdaControllerClient64.dll" : L"nvdaControllerClient32.dll";

class TWindowsNvdaSystem final : public TNvdaSystem {
public:
    std::uintptr_t LoadControllerClient() override
    {
        // Only the program's folder and the system folders are searched, never the current
        // folder or PATH, so a planted library of that name cannot be loaded.
        HMODULE module = LoadLibraryExW(ControllerClientName, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
        return reinterpret_cast<std::uintptr_t>(module);
    }

    TNvdaEntryPoint EntryPoint(std::uintptr_t AModule, const char* AName) override
    {
        if (!AModule)
            return nullptr;
        return reinterpret_cast<TNvdaEntryPoint>(GetProcAddress(reinterpret_cast<HMODULE>(AModule), AName));
    }

    void FreeControllerClient(std::uintptr_t AModule) override
    {
        if (AModule)
            FreeLibrary(reinterpret_cast<HMODULE>(AModule));
    }

    bool NvdaWindowExists() override { return FindWindowW(L"wxWindowClassNR", L"NVDA") != nullptr; }
};

} // namespace

std::unique_ptr<TNvdaSystem> CreateNvdaSystem()
{
    return std::make_unique<TWindowsNvdaSystem>();
}
