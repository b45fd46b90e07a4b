/*
 * Keeps one process-wide handler for message boxes and forwards each ShowMessage to it, or answers
 * a default when none is installed.
 */
#include "common/MessageBoxes.h"

namespace {
TMessageHandler& Handler()
{
    static TMessageHandler h;
    return h;
}
} // namespace

TMessageAnswer ShowMessage(TMessageKind AKind, const QString& AText)
{
    if (const auto& h = Handler())
        return h(AKind, AText);
    return IsQuestion(AKind) ? TMessageAnswer::maNo : TMessageAnswer::maOk;
}

TMessageHandler SetMessageHandler(TMessageHandler AHandler)
{
    // The old handler is taken out before the new one is stored, so the caller can put it back
    // later.
    TMessageHandler old = std::move(Handler());
    Handler() = std::move(AHandler);
    return old;
}
