#include "common/Clock.h"

namespace {
std::function<TDateTime()>& NowFunction()
{
    static std::function<TDateTime()> f;
    return f;
}
} // namespace

namespace Clock {

TDateTime Now()
{
    if (const auto& f = NowFunction())
        return f();
    return FromQDateTime(QDateTime::currentDateTime());
}

void SetNowFunction(std::function<TDateTime()> ANow)
{
    NowFunction() = std::move(ANow);
}

} // namespace Clock
