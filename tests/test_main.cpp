#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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
    // The program's texts in German, the language the tests compare, whatever the machine's
    // locale; tests of another language give the program its own environment.
    setenv("LANGUAGE", "de", 1);
    // Qt reads XDG_RUNTIME_DIR while the application starts, before any test has its own; give it a
    // private one for that moment instead of the real user's.
    std::string startRuntime = (std::filesystem::temp_directory_path() / "tickora-test-XXXXXX").string();
    if (mkdtemp(startRuntime.data()))
        setenv("XDG_RUNTIME_DIR", startRuntime.c_str(), 1);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    TestEnvironment::Install();
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(startRuntime, ignored);
    return result;
}
