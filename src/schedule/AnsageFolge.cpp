#include "schedule/AnsageFolge.h"

#include "audio/LxPlayer.h"

TAnsageFolge::TAnsageFolge(TSay ASay)
    : FSay(std::move(ASay))
{
    FTimer.setInterval(PollInterval);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
}

TAnsageFolge::~TAnsageFolge() = default;

bool TAnsageFolge::SayNow(const QString& AText)
{
    return !AText.isEmpty() && FSay && FSay(AText);
}

void TAnsageFolge::SayAfter(const QString& AText, TSounding ASounding)
{
    if (AText.isEmpty())
        return;
    if (!ASounding || !ASounding()) {
        Attempt({AText, {}, QDeadlineTimer(MaxWait)});
        return;
    }
    Wait({AText, std::move(ASounding), QDeadlineTimer(MaxWait)});
}

void TAnsageFolge::Wait(TWaiting AWaiting)
{
    FWaiting.push_back(std::move(AWaiting));
    if (!FTimer.isActive())
        FTimer.start();
}

void TAnsageFolge::Attempt(TWaiting AWaiting)
{
    if (SayNow(AWaiting.Text) || ++AWaiting.Attempts >= RetryAttempts)
        return;
    // Its sound is over: from now on only the next attempt is waited for.
    AWaiting.Sounding = {};
    AWaiting.PollsToRetry = RetryPolls;
    Wait(std::move(AWaiting));
}

void TAnsageFolge::Poll()
{
    // Taken out before speaking: a screen reader's answer may run the event loop, and a tick then
    // adds texts of its own.
    std::vector<TWaiting> due;
    for (auto it = FWaiting.begin(); it != FWaiting.end();) {
        const bool soundOver = !it->Sounding || it->Deadline.hasExpired() || !it->Sounding();
        if (soundOver && (it->PollsToRetry == 0 || --it->PollsToRetry == 0)) {
            due.push_back(std::move(*it));
            it = FWaiting.erase(it);
        } else
            ++it;
    }
    if (FWaiting.empty())
        FTimer.stop();
    for (TWaiting& waiting : due)
        Attempt(std::move(waiting));
}

void TAnsageFolge::Clear()
{
    FWaiting.clear();
    FTimer.stop();
}

bool StillSounding(const TPlayer& APlayer)
{
    return APlayer.MainPlayerStatus() == TPlayerStatus::psPlay && APlayer.MainProgress() < 100.0;
}
