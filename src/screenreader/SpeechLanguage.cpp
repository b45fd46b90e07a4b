#include "screenreader/SpeechLanguage.h"

#include <mutex>

namespace {

struct TLanguage {
    std::mutex Mutex;
    std::string Code = "de";
};

// Set by the user interface thread, read by the speech worker's.
TLanguage& Current()
{
    static TLanguage language;
    return language;
}

} // namespace

void SetSpeechLanguage(const std::string& ALanguage)
{
    if (ALanguage.empty())
        return;
    std::lock_guard lock(Current().Mutex);
    Current().Code = ALanguage;
}

std::string SpeechLanguage()
{
    std::lock_guard lock(Current().Mutex);
    return Current().Code;
}
