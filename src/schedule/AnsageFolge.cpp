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
        SayNow(AText);
        return;
    }
    FWaiting.push_back({AText, std::move(ASounding), QDeadlineTimer(MaxWait)});
    if (!FTimer.isActive())
        FTimer.start();
}

void TAnsageFolge::Poll()
{
    // Taken out before speaking: a screen reader's answer may run the event loop, and a tick then
    // adds texts of its own.
    std::vector<QString> due;
    for (auto it = FWaiting.begin(); it != FWaiting.end();) {
        if (it->Deadline.hasExpired() || !it->Sounding()) {
            due.push_back(it->Text);
            it = FWaiting.erase(it);
        } else
            ++it;
    }
    if (FWaiting.empty())
        FTimer.stop();
    for (const QString& text : due)
        SayNow(text);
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
