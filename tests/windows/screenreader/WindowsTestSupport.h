#pragma once

#include "fakes/FakeJawsState.h"
#include "fakes/FakeNvdaState.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>

#include <string>
#include <vector>

namespace WindowsTestSupport {

// The folder of the running test program, with a trailing backslash.
inline std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

// A top-level window of a given class and title for as long as the object lives, standing in for
// a screen reader's main window.
class TTopLevelWindow {
public:
    TTopLevelWindow(const wchar_t* AClassName, const wchar_t* ATitle)
        : FClassName(AClassName)
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = AClassName;
        RegisterClassW(&windowClass);
        FWindow = CreateWindowExW(0, AClassName, ATitle, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    }
    ~TTopLevelWindow() { Close(); }
    TTopLevelWindow(const TTopLevelWindow&) = delete;
    TTopLevelWindow& operator=(const TTopLevelWindow&) = delete;

    bool Exists() const { return FWindow != nullptr; }
    void Close()
    {
        if (FWindow) {
            DestroyWindow(FWindow);
            UnregisterClassW(FClassName.c_str(), GetModuleHandleW(nullptr));
            FWindow = nullptr;
        }
    }

private:
    std::wstring FClassName;
    HWND FWindow = nullptr;
};

// The stand-in NVDA controller client, copied beside the test program under the client's name
// for as long as the object lives. The test holds the library too, to reach its state.
class TFakeNvdaInstalled {
public:
    TFakeNvdaInstalled()
        : FTarget(ProgramFolder() + L"nvdaControllerClient64.dll")
    {
        const std::wstring source = ProgramFolder() + L"fakes\\nvdaControllerClient64.dll";
        if (!CopyFileW(source.c_str(), FTarget.c_str(), FALSE))
            return;
        FModule = LoadLibraryW(FTarget.c_str());
        if (FModule) {
            auto stateFunction = reinterpret_cast<TFakeNvda_State>(
                reinterpret_cast<void (*)()>(GetProcAddress(FModule, "FakeNvda_State")));
            FState = stateFunction ? stateFunction() : nullptr;
        }
    }
    ~TFakeNvdaInstalled()
    {
        if (FModule)
            FreeLibrary(FModule);
        DeleteFileW(FTarget.c_str());
    }
    TFakeNvdaInstalled(const TFakeNvdaInstalled&) = delete;
    TFakeNvdaInstalled& operator=(const TFakeNvdaInstalled&) = delete;

    // Null when the stand-in could not be put in place.
    TFakeNvdaClientState* State() const { return FState; }

private:
    std::wstring FTarget;
    HMODULE FModule = nullptr;
    TFakeNvdaClientState* FState = nullptr;
};

// The stand-in JAWS automation object registered under JAWS's class id for as long as the object
// lives: for the current user (Windows reads classes there first) and, where allowed, for the machine
// (Wine reads classes only there).
class TFakeJawsRegistered {
public:
    static constexpr const wchar_t* ClassKey = L"Software\\Classes\\CLSID\\{CCE5B1E5-B2ED-45D5-B09F-8EC54B75ABF4}";

    TFakeJawsRegistered()
    {
        const std::wstring server = ProgramFolder() + L"fakes\\FakeJawsServer.dll";
        for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
            if (Register(root, server))
                FRoots.push_back(root);
        }
        FModule = LoadLibraryW(server.c_str());
        if (FModule && !FRoots.empty()) {
            auto stateFunction = reinterpret_cast<TFakeJaws_State>(
                reinterpret_cast<void (*)()>(GetProcAddress(FModule, "FakeJaws_State")));
            FState = stateFunction ? stateFunction() : nullptr;
        }
    }
    ~TFakeJawsRegistered()
    {
        for (HKEY root : FRoots)
            RegDeleteTreeW(root, ClassKey);
        if (FModule)
            FreeLibrary(FModule);
    }
    TFakeJawsRegistered(const TFakeJawsRegistered&) = delete;
    TFakeJawsRegistered& operator=(const TFakeJawsRegistered&) = delete;

    // Null when the stand-in could not be registered.
    TFakeJawsServerState* State() const { return FState; }

private:
    static bool Register(HKEY ARoot, const std::wstring& AServer)
    {
        const std::wstring key = std::wstring(ClassKey) + L"\\InprocServer32";
        HKEY handle = nullptr;
        if (RegCreateKeyExW(ARoot, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr)
            != ERROR_SUCCESS)
            return false;
        const wchar_t threading[] = L"Both";
        const bool written =
            RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(AServer.c_str()),
                           static_cast<DWORD>((AServer.size() + 1) * sizeof(wchar_t)))
                == ERROR_SUCCESS
            && RegSetValueExW(handle, L"ThreadingModel", 0, REG_SZ, reinterpret_cast<const BYTE*>(threading),
                              sizeof(threading))
                == ERROR_SUCCESS;
        RegCloseKey(handle);
        if (!written)
            RegDeleteTreeW(ARoot, ClassKey);
        return written;
    }

    HMODULE FModule = nullptr;
    TFakeJawsServerState* FState = nullptr;
    std::vector<HKEY> FRoots;
};

// Whether COM on this thread is back where it was before: with nothing outstanding, a fresh
// initialisation is a new one.
inline bool ComIsUninitialised()
{
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(result))
        CoUninitialize();
    return result == S_OK;
}

} // namespace WindowsTestSupport
