#include "system/RelayStore.h"

#include "system/SystemTexts.h"

#include <windows.h>

#include <vector>

namespace {

std::wstring Wide(const std::u16string& AText)
{
    return std::wstring(AText.begin(), AText.end());
}

// The registry cannot take a value, or delete a key only while it is empty, in one step. Every
// writer and reader of the store therefore holds one named mutex of the store around each step, so
// that no write falls between a look and the delete that relies on it.
class TStoreLock {
public:
    explicit TStoreLock(HANDLE AMutex)
    {
        if (!AMutex)
            return;
        // A holder that died leaves the mutex abandoned: it is ours then all the same.
        const DWORD result = ::WaitForSingleObject(AMutex, kWaitMilliseconds);
        if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED)
            FMutex = AMutex;
    }
    ~TStoreLock()
    {
        if (FMutex)
            ::ReleaseMutex(FMutex);
    }
    TStoreLock(const TStoreLock&) = delete;
    TStoreLock& operator=(const TStoreLock&) = delete;

    bool Held() const { return FMutex != nullptr; }

private:
    // Each step lasts microseconds; a holder that keeps it this long is stuck.
    static constexpr DWORD kWaitMilliseconds = 5000;
    HANDLE FMutex = nullptr;
};

// A text value of the key: ERROR_SUCCESS and AText, ERROR_FILE_NOT_FOUND, or another error (also for
// a value that is not a text).
LONG ReadText(HKEY AKey, const std::wstring& AName, std::wstring& AText)
{
    DWORD type = 0;
    DWORD size = 0;
    LONG result = ::RegQueryValueExW(AKey, AName.c_str(), nullptr, &type, nullptr, &size);
    if (result != ERROR_SUCCESS)
        return result;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return ERROR_INVALID_DATA;
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    DWORD read = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    result = ::RegQueryValueExW(AKey, AName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &read);
    if (result == ERROR_MORE_DATA)
        return ERROR_INVALID_DATA; // grew between the two looks: read again on the next take
    if (result != ERROR_SUCCESS)
        return result;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return ERROR_INVALID_DATA;
    std::size_t length = read / sizeof(wchar_t);
    // The stored terminating zero, if any, is not part of the text.
    while (length > 0 && buffer[length - 1] == L'\0')
        --length;
    AText.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
    return ERROR_SUCCESS;
}

// The key named after the application directly under HKEY_CURRENT_USER.
class TRegistryRelayStore final : public TRelayStore {
public:
    TRegistryRelayStore(HKEY AKey, std::wstring AName, HANDLE AMutex)
        : FKey(AKey), FName(std::move(AName)), FMutex(AMutex)
    {
    }
    ~TRegistryRelayStore() override
    {
        Close();
        if (FMutex)
            ::CloseHandle(FMutex);
    }

    TTakeResult TakeValue(const std::u16string& AName, std::u16string& AText) override
    {
        if (!FKey)
            return TTakeResult::trNotText;
        const TStoreLock lock(FMutex);
        if (!lock.Held())
            return TTakeResult::trNotText;
        const std::wstring name = Wide(AName);
        std::wstring text;
        LONG result = ReadText(FKey, name, text);
        if (result == ERROR_FILE_NOT_FOUND)
            return TTakeResult::trMissing;
        if (result != ERROR_SUCCESS)
            return TTakeResult::trNotText;
        // Only the value read is deleted: a program that writes without the store's mutex may have
        // replaced it meanwhile, and its value then waits for the next take.
        std::wstring again;
        if (ReadText(FKey, name, again) == ERROR_SUCCESS && again == text) {
            result = ::RegDeleteValueW(FKey, name.c_str());
            if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND)
                return TTakeResult::trNotText;
        }
        AText.assign(text.begin(), text.end());
        return TTakeResult::trTaken;
    }

    bool WriteValue(const std::u16string& AName, const std::u16string& AText) override
    {
        const std::wstring name = Wide(AName);
        const std::wstring text = Wide(AText);
        const DWORD size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
        const TStoreLock lock(FMutex);
        if (!lock.Held())
            return false;
        // The watcher deletes the key once it is empty; a writer that lost its key that way opens
        // it again.
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (!FKey && !Reopen())
                return false;
            const LONG result = ::RegSetValueExW(FKey, name.c_str(), 0, REG_SZ,
                                                 reinterpret_cast<const BYTE*>(text.c_str()), size);
            if (result == ERROR_SUCCESS)
                return true;
            if (result != ERROR_KEY_DELETED)
                return false;
            Close();
        }
        return false;
    }

    std::vector<std::u16string> ValueNames() override
    {
        std::vector<std::u16string> names;
        if (!FKey)
            return names;
        const TStoreLock lock(FMutex);
        if (!lock.Held())
            return names;
        // Value names are at most 16,383 characters.
        std::vector<wchar_t> name(16384);
        for (DWORD index = 0;; ++index) {
            DWORD length = static_cast<DWORD>(name.size());
            if (::RegEnumValueW(FKey, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            names.emplace_back(name.data(), name.data() + length);
        }
        return names;
    }

    void DeleteIfEmpty() override
    {
        if (!FKey)
            return;
        const TStoreLock lock(FMutex);
        DWORD values = 0;
        DWORD subKeys = 0;
        const LONG result = ::RegQueryInfoKeyW(FKey, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values,
                                               nullptr, nullptr, nullptr, nullptr);
        Close();
        // A key holding a subkey stays as well: nothing of others is deleted. Without the mutex
        // nothing is deleted: a writer may be about to put its value in.
        if (lock.Held() && result == ERROR_SUCCESS && values == 0 && subKeys == 0)
            ::RegDeleteKeyW(HKEY_CURRENT_USER, FName.c_str());
    }

private:
    bool Reopen()
    {
        return ::RegCreateKeyExW(HKEY_CURRENT_USER, FName.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_READ | KEY_WRITE, nullptr, &FKey, nullptr)
            == ERROR_SUCCESS;
    }

    void Close()
    {
        if (FKey)
            ::RegCloseKey(FKey);
        FKey = nullptr;
    }

    HKEY FKey;
    std::wstring FName;
    HANDLE FMutex;
};

// One mutex per store in the user's session. Key names ignore case and mutex names do not, so the
// name is upper-cased first: writers that spell the key differently still share its lock. A
// backslash is not allowed in the mutex's name.
HANDLE StoreMutex(const std::wstring& AName)
{
    std::wstring name(AName.size(), L'\0');
    if (::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, AName.c_str(), static_cast<int>(AName.size()),
                        name.data(), static_cast<int>(name.size()), nullptr, nullptr, 0)
        != static_cast<int>(AName.size()))
        return nullptr;
    for (wchar_t& c : name) {
        if (c == L'\\')
            c = L'/';
    }
    return ::CreateMutexW(nullptr, FALSE, (L"Local\\" + name + L".RelayStore").c_str());
}

} // namespace

std::unique_ptr<TRelayStore> OpenRelayStore(const std::u16string& AAppName, bool ACreate)
{
    std::wstring name = Wide(AAppName);
    if (!name.empty() && name.front() == L'\\')
        name.erase(0, 1);
    if (name.empty())
        return nullptr;
    HANDLE mutex = StoreMutex(name);
    if (!mutex)
        return nullptr;
    HKEY key = nullptr;
    // A key made empty is deleted by the reader under the mutex; a write then opens it again.
    const LONG result = ACreate ? ::RegCreateKeyExW(HKEY_CURRENT_USER, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                    KEY_READ | KEY_WRITE, nullptr, &key, nullptr)
                                : ::RegOpenKeyExW(HKEY_CURRENT_USER, name.c_str(), 0, KEY_READ | KEY_WRITE, &key);
    if (result != ERROR_SUCCESS) {
        ::CloseHandle(mutex);
        return nullptr;
    }
    return std::make_unique<TRegistryRelayStore>(key, std::move(name), mutex);
}

std::u16string RelayStoreProblem(const std::u16string& AAppName)
{
    std::u16string name = AAppName;
    if (!name.empty() && name.front() == u'\\')
        name.erase(0, 1);
    return SystemTexts::Filled(
        SystemTexts::translate("RelayStore", "Der Registrierungsschlüssel HKEY_CURRENT_USER\\%1 kann nicht beschrieben werden."),
        {name});
}
