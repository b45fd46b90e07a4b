#include "screenreader/NvdaControllerClient.h"

namespace {

// NVDA only runs on Windows: its controller client never loads here.
class TNoNvdaSystem final : public TNvdaSystem {
public:
    std::uintptr_t LoadControllerClient() override { return 0; }
    TNvdaEntryPoint EntryPoint(std::uintptr_t, const char*) override { return nullptr; }
    void FreeControllerClient(std::uintptr_t) override {}
    bool NvdaWindowExists() override { return false; }
};

} // namespace

std::unique_ptr<TNvdaSystem> CreateNvdaSystem()
{
    return std::make_unique<TNoNvdaSystem>();
}
