/*
 * Writes a Windows shortcut file through the shell's COM link object. CreateShortcut enters a
 * single-threaded apartment with ComApartment, keeps critical-error boxes away with
 * QuietErrorMode, fills an IShellLinkW, and saves it through that object's IPersistFile interface.
 * The two COM pointers are declared after both guards, so they are released before the error mode
 * comes back and before COM is uninitialised. Any failing step returns false, and the link is
 * saved only after every setter has succeeded.
 */
#include "system/ShellLink.h"

#include "system/SystemPaths.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace {

// Relies on wchar_t being 16-bit UTF-16 on Windows; the pointer is valid only while AText lives.
const wchar_t* W(const std::u16string& AText)
{
    return reinterpret_cast<const wchar_t*>(AText.c_str());
}

// Undoes a successful CoInitializeEx on every way out.
class ComApartment {
public:
    ComApartment() : FResult(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment()
    {
        if (FResult == S_OK || FResult == S_FALSE)
            CoUninitialize();
    }
    // Initialised now or before on this thread, or already in another apartment model: COM works.
    bool Usable() const { return FResult == S_OK || FResult == S_FALSE || FResult == RPC_E_CHANGED_MODE; }

private:
    HRESULT FResult;
};

// No "insert a disk" boxes while the link is written; the previous mode comes back afterwards.
class QuietErrorMode {
public:
    QuietErrorMode() : FPrevious(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    ~QuietErrorMode() { SetErrorMode(FPrevious); }

private:
    UINT FPrevious;
};

// Holds one interface reference filled through Out() and releases it once, on destruction.
template <typename T>
class ComPtr {
public:
    ~ComPtr()
    {
        if (FPointer)
            FPointer->Release();
    }
    // Each ComPtr here is handed to Out() once, while still empty, so no held reference is
    // overwritten.
    T** Out() { return &FPointer; }
    T* operator->() const { return FPointer; }
    explicit operator bool() const { return FPointer != nullptr; }

private:
    T* FPointer = nullptr;
};

} // namespace

std::u16string LinkExtension()
{
    return u".lnk";
}

bool CreateShortcut(const std::u16string& ALinkFile, const std::u16string& ATargetFile,
                    const std::u16string& AArguments, const std::u16string& ADescription,
                    const std::u16string& AWorkingFolder, TShortCut AHotKey, TShowCommand AShowCommand)
{
    if (ALinkFile.empty() || ATargetFile.empty())
        return false;

    ComApartment apartment;
    if (!apartment.Usable())
        return false;
    QuietErrorMode quiet;

    const std::u16string linkFile = EnsureLnkExtension(ALinkFile);
    // An empty working folder falls back to the target's folder: "C:\Apps\tool.exe" gives
    // "C:\Apps".
    const std::u16string workingFolder =
        AWorkingFolder.empty() ? SystemPaths::ExtractFileDir(ATargetFile) : AWorkingFolder;

    ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.Out()))) || !link)
        return false;
    if (FAILED(link->SetPath(W(ATargetFile))) || FAILED(link->SetArguments(W(AArguments)))
        || FAILED(link->SetDescription(W(ADescription))) || FAILED(link->SetWorkingDirectory(W(workingFolder)))
        || FAILED(link->SetHotkey(ShortCutToHotKey(AHotKey))) || FAILED(link->SetShowCmd(int(AShowCommand))))
        return false;

    ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Out()))) || !file)
        return false;
    // TRUE makes the saved file the link object's current file.
    return SUCCEEDED(file->Save(W(linkFile), TRUE));
}
