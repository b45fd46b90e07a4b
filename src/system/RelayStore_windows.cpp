#include "system/RelayStore.h"

#include <windows.h>

#include <vector>

namespace {

std::wstring Wide(const std::u16string& AText)
{
    return std::wstring(AText.begin(), AText.end());
}

// The key named after the application directly under HKEY_CURRENT_USER.
class TRegistryRelayStore final : public TRelayStore {
public:
    TRegistryRelayStore(HKEY AKey, std::wstring AName) : FKey(AKey), FName(std::move(AName)) {}
    ~TRegistryRelayStore() override { Close(); }

    TTakeResult TakeValue(const std::u16string& AName, std::u16string& AText) override
    {
        if (!FKey)
            return TTakeResult::trNotText;
        const std::wstring name = Wide(AName);
        DWORD type = 0;
        DWORD size = 0;
        LONG result = ::RegQueryValueExW(FKey, name.c_str(), nullptr, &type, nullptr, &size);
        if (result == ERROR_FILE_NOT_FOUND)
            return TTakeResult::trMissing;
        if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
            return TTakeResult::trNotText;
        std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
        DWORD read = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        result = ::RegQueryValueExW(FKey, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &read);
        if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
            return TTakeResult::trNotText;
        std::size_t length = read / sizeof(wchar_t);
        // The stored terminating zero, if any, is not part of the text.
        while (length > 0 && buffer[length - 1] == L'\0')
            --length;
        result = ::RegDeleteValueW(FKey, name.c_str());
        if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND)
            return TTakeResult::trNotText;
        AText.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
        return TTakeResult::trTaken;
    }

    bool WriteValue(const std::u16string& AName, const std::u16string& AText) override
    {
        const std::wstring name = Wide(AName);
        const std::wstring text = Wide(AText);
        const DWORD size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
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

    void DeleteIfEmpty() override
    {
        if (!FKey)
            return;
        DWORD values = 0;
        DWORD subKeys = 0;
        const LONG result = ::RegQueryInfoKeyW(FKey, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values,
                                               nullptr, nullptr, nullptr, nullptr);
        Close();
        // A key holding a subkey stays as well: nothing of others is deleted.
        if (result == ERROR_SUCCESS && values == 0 && subKeys == 0)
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
};

} // namespace

std::unique_ptr<TRelayStore> OpenRelayStore(const std::u16string& AAppName, bool ACreate)
{
    std::wstring name = Wide(AAppName);
    if (!name.empty() && name.front() == L'\\')
        name.erase(0, 1);
    if (name.empty())
        return nullptr;
    HKEY key = nullptr;
    const LONG result = ACreate ? ::RegCreateKeyExW(HKEY_CURRENT_USER, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                    KEY_READ | KEY_WRITE, nullptr, &key, nullptr)
                                : ::RegOpenKeyExW(HKEY_CURRENT_USER, name.c_str(), 0, KEY_READ | KEY_WRITE, &key);
    if (result != ERROR_SUCCESS)
        return nullptr;
    return std::make_unique<TRegistryRelayStore>(key, std::move(name));
}
