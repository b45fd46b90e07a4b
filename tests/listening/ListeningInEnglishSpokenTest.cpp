// What the program says itself in an English session, heard in the speech server's log beside
// Orca's English: the time as the locale writes it and a timer's texts.

#include "ListeningFixture.h"
#include "OrcaSession.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {


// Two entries; the second sounds on weekdays and says a text.
const QByteArray kSchedule = "[MainForm]\r\nWidth=1000\r\nHeight=700\r\n[Zeitplan]\r\n"
                             "Item1=1 | 07:00 | Kuckucksuhr.wav\r\nItem2=1 | 07:01 | Gong.wav\r\n"
                             "[Zeitplan-Zusatz]\r\nEintrag1=07:01 | Gong.wav | Mo,Di,Mi,Do,Fr | Take pills\r\n";

// The speech server's log is kept: the program's own texts are heard there.
class ListeningInEnglishToSpeech : public OrcaTest::EnglishListeningFixture {
protected:
    ListeningInEnglishToSpeech()
        : EnglishListeningFixture(true)
    {
    }

    void SetUp() override { Start(kSchedule, {"Tickora V1.01 frame", "table with 2 rows"}); }
};

// The session's locale is en_US: the time on the twelve-hour clock ("It is 3:30 PM.").
TEST_F(ListeningInEnglishToSpeech, SayTimeIsHeardAsTheLocaleWritesIt)
{
    const qsizetype before = FSession.ServerHeard().size();

    int exitCode = -1;
    const QString answer = FSession.RunSecondStart({"--say-time"}, exitCode);
    EXPECT_EQ(exitCode, 0) << FSession.ProgramOutput().toStdString();
    const QRegularExpressionMatch time = QRegularExpression("^It is ((1[0-2]|[1-9]):[0-5]\\d [AP]M)\\.\n$").match(answer);
    ASSERT_TRUE(time.hasMatch()) << answer.toStdString();
    EXPECT_FALSE(FSession.WaitForServer(before, QRegularExpression(QRegularExpression::escape(time.captured(1)))).isEmpty())
        << "the speech server was given: " << FSession.ServerHeard().mid(before).join(" | ").toStdString();

    // Orca goes on reading the window in English, the days as the program says them.
    Hear({{"Down", {"07:01", "Gong", "Monday to Friday", "Take pills"}}});
}

// A timer set by a key of the desktop: its start and its end are heard in English.
TEST_F(ListeningInEnglishToSpeech, ATimerIsHeardWhenSetAndWhenItEnds)
{
    const qsizetype before = FSession.ServerHeard().size();

    int exitCode = -1;
    const QString set = FSession.RunSecondStart({"--timer", "3s", "Tea"}, exitCode);
    EXPECT_EQ(exitCode, 0) << set.toStdString();
    const QString setPattern = "Tea set to 3 seconds, ends at (1[0-2]|[1-9]):[0-5]\\d(:[0-5]\\d)? [AP]M";
    EXPECT_TRUE(QRegularExpression(setPattern).match(set).hasMatch()) << set.toStdString();
    EXPECT_FALSE(FSession.WaitForServer(before, QRegularExpression(setPattern)).isEmpty())
        << "the speech server was given: " << FSession.ServerHeard().mid(before).join(" | ").toStdString();
    EXPECT_FALSE(FSession.WaitForServer(before, QRegularExpression("Tea has ended")).isEmpty())
        << "the speech server was given: " << FSession.ServerHeard().mid(before).join(" | ").toStdString();
}

} // namespace
