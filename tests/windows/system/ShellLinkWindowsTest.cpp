// The autostart shortcut as a real shell link, read back through the shell's own interfaces.
#include "WinTestSupport.h"

#include "system/Autostart.h"
#include "system/ShellLink.h"
#include "system/KnownFolders.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

namespace {

using namespace WinTest;

// Fields read back from a saved link; Loaded stays false when the link could not be created or
// loaded, and every other field then keeps its default.
struct LinkContents {
    bool Loaded = false;
    std::wstring Target, Arguments, WorkingFolder, Description;
    WORD HotKey = 0;
};

// The show command as saved: the shell's readers do not all hand it back, the file header keeps it
// (a 32-bit number at offset 0x3C of the link header).
int SavedShowCommand(const std::wstring& ALinkFile)
{
    // The file is opened for reading only, and others may still read it; a link that does not
    // exist gives -1.
    const HANDLE file = CreateFileW(ALinkFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return -1;
    // 0x4C bytes is the whole fixed link header, and its first byte must hold that same size.
    unsigned char header[0x4C] = {};
    DWORD read = 0;
    ReadFile(file, header, sizeof(header), &read, nullptr);
    CloseHandle(file);
    // A short read or a wrong first byte also gives -1, so a non-link file never matches a show
    // command.
    if (read != sizeof(header) || header[0] != 0x4C)
        return -1;
    // The four bytes are put together low byte first.
    return header[0x3C] | header[0x3D] << 8 | header[0x3E] << 16 | header[0x3F] << 24;
}

// Loads the link through the shell's own IShellLinkW and IPersistFile and copies out each field
// the tests compare.
LinkContents ReadLink(const std::wstring& ALinkFile)
{
    LinkContents contents;
    // The thread's COM state is uninitialised at the end only when this call succeeded, which
    // includes S_FALSE for an already initialised thread; a thread already in another apartment
    // mode is left alone.
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))
        && SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))
        && SUCCEEDED(file->Load(ALinkFile.c_str(), STGM_READ))) {
        // The buffer is shared by all four getters.
        wchar_t buffer[MAX_PATH * 2] = {};
        link->GetPath(buffer, MAX_PATH * 2, nullptr, SLGP_RAWPATH);
        contents.Target = buffer;
        // The first character is cleared before each getter, so a getter that writes nothing
        // yields an empty string instead of the previous field.
        buffer[0] = 0;
        link->GetArguments(buffer, MAX_PATH * 2);
        contents.Arguments = buffer;
        buffer[0] = 0;
        link->GetWorkingDirectory(buffer, MAX_PATH * 2);
        contents.WorkingFolder = buffer;
        buffer[0] = 0;
        link->GetDescription(buffer, MAX_PATH * 2);
        contents.Description = buffer;
        link->GetHotkey(&contents.HotKey);
        contents.Loaded = true;
    }
    if (file)
        file->Release();
    if (link)
        link->Release();
    if (SUCCEEDED(init))
        CoUninitialize();
    return contents;
}

// Turning autostart on writes a link to the program, AutostartS then sees it, and turning it off
// removes the file; turning off a second time still reports success.
TEST(ShellLinkWindowsTest, AutostartLinkStartsTheProgramHidden)
{
    TempFolder folder;
    const std::wstring program = folder.File(L"Tickora Programm.exe");
    // The target is written as a real file, so the link points at something that exists.
    ASSERT_TRUE(WriteTextFile(program, "MZ"));
    const std::wstring link = folder.File(L"Tickora Programm.lnk");

    ASSERT_TRUE(ProgInStartup(U(link), U(program), true));
    EXPECT_TRUE(AutostartS(U(link)));
    const LinkContents contents = ReadLink(link);
    ASSERT_TRUE(contents.Loaded);
    EXPECT_EQ(contents.Target, program);
    EXPECT_EQ(contents.Arguments, L"/systemstartup");
    // The working folder is expected to be the folder that holds the program.
    EXPECT_EQ(contents.WorkingFolder, folder.Path());
    EXPECT_EQ(contents.Description, L"");
    EXPECT_EQ(contents.HotKey, 0);
    EXPECT_EQ(SavedShowCommand(link), SW_SHOWNORMAL);

    EXPECT_TRUE(ProgInStartup(U(link), U(program), false));
    EXPECT_FALSE(Exists(link));
    EXPECT_FALSE(AutostartS(U(link)));
    // Removing a link that no longer exists still counts as success.
    EXPECT_TRUE(ProgInStartup(U(link), U(program), false)); // already off
}

TEST(ShellLinkWindowsTest, ReadOnlyHiddenLinkIsReplacedAndRemoved)
{
    TempFolder folder;
    const std::wstring program = folder.File(L"tickora.exe");
    const std::wstring link = folder.File(L"tickora.lnk");
    // A non-link file stands where the link goes, marked read-only and hidden; turning autostart
    // on must still overwrite it with a real link.
    ASSERT_TRUE(WriteTextFile(link, "alt"));
    ASSERT_TRUE(SetFileAttributesW(link.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));

    ASSERT_TRUE(ProgInStartup(U(link), U(program), true));
    EXPECT_EQ(ReadLink(link).Target, program);
    EXPECT_EQ(ReadLink(link).Arguments, L"/systemstartup");

    // The hidden flag is dropped, but the file stays read-only, so removal has to get past that
    // flag.
    ASSERT_TRUE(SetFileAttributesW(link.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(ProgInStartup(U(link), U(program), false));
    EXPECT_FALSE(Exists(link));
}

TEST(ShellLinkWindowsTest, AllFieldsAndTheLinkExtension)
{
    TempFolder folder;
    const std::wstring target = folder.File(L"tool.exe");
    const std::wstring work = folder.File(L"work");
    ASSERT_TRUE(CreateDirectoryW(work.c_str(), nullptr));
    // The link name is given without an extension, so CreateShortcut has to add ".lnk" itself.
    ASSERT_TRUE(CreateShortcut(U(folder.File(L"Mein Link")), U(target), u"-a \"b c\"", u"Beschreibung",
                               U(work), TShortCut(scCtrl | scAlt | 'T'), TShowCommand::scMaximized));
    const LinkContents contents = ReadLink(folder.File(L"Mein Link.lnk"));
    ASSERT_TRUE(contents.Loaded);
    EXPECT_EQ(contents.Target, target);
    EXPECT_EQ(contents.Arguments, L"-a \"b c\"");
    EXPECT_EQ(contents.WorkingFolder, work);
    EXPECT_EQ(contents.Description, L"Beschreibung");
    // The hot key word keeps the key in its low byte ('T' is 0x54) and the modifier flags in its
    // high byte: control 0x02 plus alt 0x04 gives 0x06.
    EXPECT_EQ(contents.HotKey, 0x0654);
    EXPECT_EQ(SavedShowCommand(folder.File(L"Mein Link.lnk")), SW_SHOWMAXIMIZED);

    // An upper-case ".LNK" counts as the extension, so nothing is appended to it.
    ASSERT_TRUE(CreateShortcut(U(folder.File(L"Zweiter.LNK")), U(target), u"", u"", u"", 0, TShowCommand::scNormal));
    EXPECT_TRUE(Exists(folder.File(L"Zweiter.LNK")));
    EXPECT_FALSE(Exists(folder.File(L"Zweiter.LNK.lnk")));

    // An empty link name, an empty target and a link in a folder that does not exist each make
    // CreateShortcut fail.
    EXPECT_FALSE(CreateShortcut(u"", U(target), u"", u"", u"", 0, TShowCommand::scNormal));
    EXPECT_FALSE(CreateShortcut(U(folder.File(L"leer")), u"", u"", u"", u"", 0, TShowCommand::scNormal));
    EXPECT_FALSE(CreateShortcut(U(folder.File(L"fehlt\\x.lnk")), U(target), u"", u"", u"", 0, TShowCommand::scNormal));
}

TEST(ShellLinkWindowsTest, CallerInAnotherApartmentStillGetsTheLink)
{
    TempFolder folder;
    // The thread is put into the multithreaded apartment first, so CreateShortcut cannot set up
    // its own apartment and must still succeed.
    const HRESULT init = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const bool created = CreateShortcut(U(folder.File(L"mta.lnk")), U(folder.File(L"tool.exe")), u"/x", u"", u"", 0,
                                        TShowCommand::scNormal);
    if (SUCCEEDED(init))
        CoUninitialize();
    EXPECT_TRUE(created);
    EXPECT_TRUE(Exists(folder.File(L"mta.lnk")));
}

TEST(ShellLinkWindowsTest, StartupLinkIsNamedAfterTheProgram)
{
    const std::u16string startup = GetSpecialFolderPath(TSpecialFolder::sfStartup);
    ASSERT_FALSE(startup.empty());
    // The link is named after the program's file name without its extension; the dot in the folder
    // name plays no part.
    EXPECT_EQ(StartupLinkFilename(u"C:\\Programme\\Tick.ora\\Tickora.exe"), startup + u"Tickora.lnk");
    EXPECT_EQ(EnsureLnkExtension(u"C:\\a\\b.Lnk"), u"C:\\a\\b.Lnk");
    // Only the last path part counts, so ".lnk" in a folder name is not taken as the extension,
    // and any other extension gets ".lnk" appended.
    EXPECT_EQ(EnsureLnkExtension(u"C:\\a.lnk\\b"), u"C:\\a.lnk\\b.lnk");
    EXPECT_EQ(EnsureLnkExtension(u"C:\\a\\b.desktop"), u"C:\\a\\b.desktop.lnk");
}

} // namespace
