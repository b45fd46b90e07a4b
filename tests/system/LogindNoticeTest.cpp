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

    // Each announcement arrives after the one before: the last one reported shows that the
    // called-off shutdown before it was taken, and reported nothing.
    ASSERT_TRUE(bus.SendLogindSignal("PrepareForSleep", true));
    ASSERT_TRUE(bus.SendLogindSignal("PrepareForSleep", false));
    ASSERT_TRUE(bus.SendLogindSignal("PrepareForShutdown", false));
    ASSERT_TRUE(bus.SendLogindSignal("PrepareForShutdown", true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 3; }, kTimeoutMs));
    EXPECT_EQ(reports, QStringList({"suspend", "resume", "shutdown"}));
}

} // namespace
