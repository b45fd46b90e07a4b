// Bringing windows to the front, and opening a text file: an editor window that already shows it is
// raised, otherwise WordPad comes before Notepad, and without both the file's own program is asked.
#include "WinTestSupport.h"

#include "system/ForegroundWindow.h"
#include "system/OpenTextFile.h"
#include "system/OpenTextFile_windows.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace WinTest;

// A plain top-level window of this thread with the given title.
class TestWindow {
public:
    explicit TestWindow(const std::wstring& ATitle)
    {
        static const ATOM windowClass = [] {
            WNDCLASSW description{};
            description.lpfnWndProc = DefWindowProcW;
            description.hInstance = GetModuleHandleW(nullptr);
            description.lpszClassName = L"TickoraShellTestWindow";
            return RegisterClassW(&description);
        }();
        FWindow = CreateWindowExW(0, MAKEINTATOM(windowClass), ATitle.c_str(), WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ShowWindow(FWindow, SW_SHOWNORMAL);
        Pump();
    }
    ~TestWindow() { DestroyWindow(FWindow); }
    HWND Handle() const { return FWindow; }
    std::uintptr_t Opaque() const { return reinterpret_cast<std::uintptr_t>(FWindow); }

    static void Pump()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

private:
    HWND FWindow = nullptr;
};

TEST(ForegroundWindowsTest, MinimisedWindowComesBackToTheFront)
{
    TestWindow first(L"Tickora Test Eins");
    TestWindow second(L"Tickora Test Zwei");
    ShowWindow(first.Handle(), SW_MINIMIZE);
    TestWindow::Pump();
    ASSERT_TRUE(IsIconic(first.Handle()));

    EXPECT_TRUE(ForceForegroundWindow(first.Opaque()));
    EXPECT_FALSE(IsIconic(first.Handle()));
    EXPECT_EQ(GetForegroundWindow(), first.Handle());

    EXPECT_TRUE(ForceForegroundWindow(second.Opaque()));
    EXPECT_EQ(GetForegroundWindow(), second.Handle());
    EXPECT_TRUE(ForceForegroundWindow(second.Opaque())); // already in front
}

TEST(ForegroundWindowsTest, NoWindowAnswersFalse)
{
    EXPECT_FALSE(ForceForegroundWindow(0));
    HWND gone = nullptr;
    {
        TestWindow window(L"Tickora Test weg");
        gone = window.Handle();
    }
    EXPECT_FALSE(ForceForegroundWindow(reinterpret_cast<std::uintptr_t>(gone)));
}

// Two stand-in editors in a folder with blanks, and a text file to open; the editors report to a log.
class EditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring fakeEditor = self;
        fakeEditor = fakeEditor.substr(0, fakeEditor.find_last_of(L'\\') + 1) + L"tickora-wintest-fake-editor.exe";
        ASSERT_TRUE(Exists(fakeEditor)) << "the stand-in editor is built beside the tests";

        const std::wstring editors = Folder.File(L"Windows NT");
        ASSERT_TRUE(CreateDirectoryW(editors.c_str(), nullptr));
        WordPad = editors + L"\\wordpad.exe";
        Notepad = editors + L"\\notepad.exe";
        ASSERT_TRUE(CopyFileW(fakeEditor.c_str(), WordPad.c_str(), FALSE));
        ASSERT_TRUE(CopyFileW(fakeEditor.c_str(), Notepad.c_str(), FALSE));

        Text = Folder.File(L"Kurz Tasten.tickoratext");
        ASSERT_TRUE(WriteTextFile(Text, "Hilfe"));
        Log = Folder.File(L"editor.log");
        SetEnvironmentVariableW(L"TICKORA_FAKE_EDITOR_LOG", Log.c_str());
    }
    void TearDown() override { SetEnvironmentVariableW(L"TICKORA_FAKE_EDITOR_LOG", nullptr); }

    // What the started editor recorded: its own path and its command line. Waits for the stand-in
    // process to write it, with a generous limit.
    std::wstring WaitForEditor() const
    {
        for (int i = 0; i < 1000 && !Exists(Log); ++i)
            Sleep(10);
        const HANDLE file = CreateFileW(Log.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return L"(no editor started)";
        wchar_t buffer[2048] = {};
        DWORD read = 0;
        ReadFile(file, buffer, sizeof(buffer) - sizeof(wchar_t), &read, nullptr);
        CloseHandle(file);
        return std::wstring(buffer, read / sizeof(wchar_t));
    }

    TempFolder Folder;
    std::wstring WordPad, Notepad, Text, Log;
};

TEST_F(EditorTest, WordPadComesBeforeNotepadAndGetsTheQuotedPath)
{
    ASSERT_TRUE(OpenTextFileWithEditors(U(Text), {U(WordPad), U(Notepad)}));
    const std::wstring record = WaitForEditor();
    EXPECT_EQ(record.substr(0, record.find(L'\n')), WordPad);
    EXPECT_NE(record.find(L"\"" + Text + L"\""), std::wstring::npos) << std::string(record.begin(), record.end());
}

TEST_F(EditorTest, NotepadWhenThereIsNoWordPad)
{
    ASSERT_TRUE(OpenTextFileWithEditors(U(Text), {u"", U(Notepad)}));
    const std::wstring record = WaitForEditor();
    EXPECT_EQ(record.substr(0, record.find(L'\n')), Notepad);
    EXPECT_NE(record.find(L"\"" + Text + L"\""), std::wstring::npos);
}

TEST_F(EditorTest, WindowShowingTheFileIsRaisedInstead)
{
    // Each title an editor may show; with one of them open nothing is started. A file type without
    // any program is used, so that any attempt to start one would answer false.
    for (const std::wstring& title : {std::wstring(L"Kurz Tasten.tickoratext - WordPad"),
                                      std::wstring(L"Kurz Tasten.tickoratext - Editor"),
                                      std::wstring(L"*Kurz Tasten.tickoratext - Editor")}) {
        TestWindow other(L"Tickora Test anderes Fenster");
        TestWindow editor(title);
        ASSERT_TRUE(ForceForegroundWindow(other.Opaque()));
        EXPECT_TRUE(OpenTextFileWithEditors(U(Text), {u"", u""})) << std::string(title.begin(), title.end());
        EXPECT_EQ(GetForegroundWindow(), editor.Handle());
    }
    EXPECT_FALSE(Exists(Log));
}

TEST_F(EditorTest, SimilarTitlesDoNotCount)
{
    TestWindow longer(L"Kurz Tasten.tickoratext - Editor (2)");
    TestWindow shorter(L"Tasten.tickoratext - Editor");
    // No editor and no program for this file type: nothing can open it.
    EXPECT_FALSE(OpenTextFileWithEditors(U(Text), {u"", u""}));
}

TEST_F(EditorTest, MissingFileStartsNothing)
{
    EXPECT_FALSE(OpenTextFile(U(Folder.File(L"fehlt.txt"))));
    EXPECT_FALSE(OpenTextFile(U(Folder.Path())));
    EXPECT_FALSE(OpenTextFileWithEditors(U(Folder.File(L"fehlt.txt")), {U(WordPad), U(Notepad)}));
    EXPECT_FALSE(Exists(Log));
}

TEST(EditorSearchWindowsTest, FindsTheSystemsEditors)
{
    // Wine installs both editors where Windows has them.
    const TextEditors::TEditors editors = TextEditors::FindTextEditors(
        [](const std::u16string& AName) {
            wchar_t value[4096] = {};
            const DWORD length = GetEnvironmentVariableW(Wide(AName).c_str(), value, 4096);
            return length && length < 4096 ? U(value) : std::u16string();
        },
        u"", [](const std::u16string& APath) { return Exists(Wide(APath)); });
    EXPECT_FALSE(editors.Notepad.empty());
    EXPECT_TRUE(Exists(Wide(editors.Notepad)));
    EXPECT_FALSE(editors.WordPad.empty());
}

} // namespace
