#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace TestEnvironment {
void Install();
}

int main(int argc, char** argv)
{
    // Headless unless the caller chose a platform; set before QApplication exists so that test
    // discovery works without a display too.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // OpenAL's silent output and no OpenAL log, unless the caller chose otherwise. Set here because
    // CTest's ENVIRONMENT property from gtest_discover_tests only carries its first entry.
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    TestEnvironment::Install();
    return RUN_ALL_TESTS();
}
