#include "system/ForegroundWindow.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::uintptr_t Handle(QWindow* AWindow)
{
    return reinterpret_cast<std::uintptr_t>(AWindow);
}

TEST(ForegroundWindowTest, MinimisedWindowIsRestoredAndActivated)
{
    QWindow window;
    window.resize(200, 100);
    window.showMinimized();
    QWindow other;
    other.resize(200, 100);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&other] { return QGuiApplication::focusWindow() == &other; }));

    EXPECT_TRUE(ForceForegroundWindow(Handle(&window)));
    EXPECT_FALSE(window.windowStates() & Qt::WindowMinimized);
    EXPECT_EQ(QGuiApplication::focusWindow(), &window);
    // Already in front: nothing left to do.
    EXPECT_TRUE(ForceForegroundWindow(Handle(&window)));
}

// A relayed command brings the window to the front; the next relayed command (queued behind it)
// and the timers must wait until it has ended, not run inside it.
TEST(ForegroundWindowTest, QueuedCallsWaitUntilTheWindowIsInFront)
{
    QWindow window;
    window.resize(200, 100);
    window.showMinimized();
    QWindow other;
    other.resize(200, 100);
    other.show();
    other.requestActivate();
    // QTRY_* report to Qt Test, not to GoogleTest: waited for here instead.
    ASSERT_TRUE(QTest::qWaitFor([&other] { return QGuiApplication::focusWindow() == &other; }));

    bool queuedRan = false;
    QMetaObject::invokeMethod(&other, [&queuedRan] { queuedRan = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(ForceForegroundWindow(Handle(&window)));
    EXPECT_EQ(QGuiApplication::focusWindow(), &window);
    EXPECT_FALSE(queuedRan);
    EXPECT_TRUE(QTest::qWaitFor([&queuedRan] { return queuedRan; }));
}

TEST(ForegroundWindowTest, WhatIsNoWindowAnswersFalse)
{
    EXPECT_FALSE(ForceForegroundWindow(0));
    int notAWindow = 0;
    EXPECT_FALSE(ForceForegroundWindow(reinterpret_cast<std::uintptr_t>(&notAWindow)));

    auto gone = std::make_unique<QWindow>();
    const std::uintptr_t handle = Handle(gone.get());
    gone.reset();
    EXPECT_FALSE(ForceForegroundWindow(handle));
}

} // namespace
