// logind's announcements on the system bus, from a private bus standing in for it. In an executable
// of its own: a process connects to its system bus once, at the first use.
#include "PrivateBus.h"

#include "system/SessionEnd.h"
#include "system/SleepWatcher.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kTimeoutMs = 10000;

TEST(LogindNoticeTest, SleepAndShutdownAreReportedInOrderAndACalledOffShutdownIsNot)
{
    TPrivateBus bus;
    ASSERT_TRUE(bus.Ready()) << bus.Problem().toStdString();
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", bus.Address().toLocal8Bit());
    TSessionEnd end;
    TSleepWatcher sleep;
    ASSERT_TRUE(end.ShutdownNoticeSubscribed());
    ASSERT_TRUE(sleep.Connected());

    QStringList reports;
    QObject::connect(&end, &TSessionEnd::ShutdownComing, [&] { reports << "shutdown"; });
    QObject::connect(&end, &TSessionEnd::EndRequested, [&] { reports << "end"; });
    QObject::connect(&sleep, &TSleepWatcher::PrepareForSleep,
                     [&](bool ASuspend) { reports << (ASuspend ? "suspend" : "resume"); });

    // logind's notices come one at a time, with the sleep or the shutdown between them; sent back
    // to back, a loaded machine sometimes has Qt deliver two of them the other way round.
    ASSERT_TRUE(bus.SendLogindSignal("PrepareForSleep", true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 1; }, kTimeoutMs));
    ASSERT_TRUE(bus.SendLogindSignal("PrepareForSleep", false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 2; }, kTimeoutMs));
    // A called-off shutdown reports nothing; the one announced after it does.
    ASSERT_TRUE(bus.SendLogindSignal("PrepareForShutdown", false));
    ASSERT_TRUE(bus.SendLogindSignal("PrepareForShutdown", true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 3; }, kTimeoutMs));
    EXPECT_EQ(reports, QStringList({"suspend", "resume", "shutdown"}));
}

} // namespace
