/*
 * Windows lock: a named mutex, created already owned. When the name existed before, the handle is
 * closed at once and the process counts as a second instance. FHandle holds the mutex handle, 0
 * while nothing is held.
 */
#include "system/SingleInstance.h"

#include <windows.h>

TSingleInstanceLock::TSingleInstanceLock(const std::u16string& AName) : FHandle(0)
{
    // Widens each char16_t to wchar_t; both are 16-bit here, so the UTF-16 text passes unchanged.
    const std::wstring name(AName.begin(), AName.end());
    HANDLE mutex = ::CreateMutexW(nullptr, TRUE, name.c_str());
    // Asked right after the call: the "already exists" answer comes with a valid handle.
    const DWORD error = ::GetLastError();
    if (!mutex)
        return;
    if (error == ERROR_ALREADY_EXISTS) {
        FAlreadyExisted = true;
        ::CloseHandle(mutex);
        return;
    }
    FHandle = reinterpret_cast<std::intptr_t>(mutex);
}

TSingleInstanceLock::~TSingleInstanceLock()
{
    Release();
}

bool TSingleInstanceLock::Held() const
{
    return FHandle != 0;
}

void TSingleInstanceLock::Release()
{
    if (FHandle == 0)
        return;
    // ReleaseMutex gives up the ownership that the TRUE of CreateMutexW took, before the handle is
    // closed.
    HANDLE mutex = reinterpret_cast<HANDLE>(FHandle);
    ::ReleaseMutex(mutex);
    ::CloseHandle(mutex);
    FHandle = 0;
}
