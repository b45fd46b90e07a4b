// The end of the session as the system announces it, in the program's own process: the end
// signals, and a quit of the application that the program did not ask for.
#include "system/SessionEnd.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

constexpr int kTimeoutMs = 10000;

bool DefaultHandler(int ASignal)
{
    struct sigaction action {};
    return ::sigaction(ASignal, nullptr, &action) == 0 && action.sa_handler == SIG_DFL;
}

TEST(SessionEndReportTest, EndSignalsAreReportedOnTheMainThreadAndLeftAsTheyWere)
{
    {
        TSessionEnd end;
        ASSERT_TRUE(end.SignalsInstalled());
        int reports = 0;
        bool onMainThread = true;
        QObject::connect(&end, &TSessionEnd::EndRequested, [&] {
            ++reports;
            onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        });
        int expected = 0;
        for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGTERM}) {
            SCOPED_TRACE(signal);
            ASSERT_EQ(::raise(signal), 0);
            ++expected;
            EXPECT_TRUE(QTest::qWaitFor([&] { return reports == expected; }, kTimeoutMs));
        }
        EXPECT_TRUE(onMainThread);
    }
    EXPECT_TRUE(DefaultHandler(SIGTERM));
    EXPECT_TRUE(DefaultHandler(SIGHUP));
    EXPECT_TRUE(DefaultHandler(SIGINT));
}

// The session manager's end reaches a Qt program as a quit of the application. Left to Qt, it would
// close the windows and end the loop before anything is saved: it is reported instead, and the
// program ends its loop itself once it has saved.
TEST(SessionEndReportTest, AQuitTheProgramDidNotAskForIsReportedAndHeldUntilTheProgramQuits)
{
    TSessionEnd end;
    int reports = 0;
    bool loopRanOn = false;
    QObject::connect(&end, &TSessionEnd::EndRequested, [&] { ++reports; });
    QTimer::singleShot(0, [&] {
        QCoreApplication::quit();
        // A later turn of the same loop: the quit did not end it.
        QTimer::singleShot(0, [&] {
            loopRanOn = true;
            end.Quit();
        });
    });
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(kTimeoutMs);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(loopRanOn);
}

TEST(SessionEndReportTest, WithNobodyToSaveAQuitIsLeftToQt)
{
    TSessionEnd end;
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(kTimeoutMs);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

} // namespace
