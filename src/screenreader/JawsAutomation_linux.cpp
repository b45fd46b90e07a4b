#include "screenreader/JawsAutomation.h"

namespace {

// JAWS only runs on Windows: its window never exists here.
class TNoJawsSystem final : public TJawsSystem {
public:
    bool JawsWindowExists() override { return false; }
    TComInitResult ComInitialize() override { return ::ComInitialize(TComThreadModel::ctApartment); }
    void ComUninitialize() override { ::ComUninitialize(); }
    std::unique_ptr<TJawsAutomation> CreateAutomation() override { return nullptr; }
};

} // namespace

std::unique_ptr<TJawsSystem> CreateJawsSystem()
{
    return std::make_unique<TNoJawsSystem>();
}
