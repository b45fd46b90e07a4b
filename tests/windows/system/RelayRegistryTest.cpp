// The relay over the registry: the key under HKEY_CURRENT_USER with its three text values, read,
// deleted and removed with the rules of the relay.
#include "system/LxRegistry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A key of its own per test, removed afterwards.
class RelayRegistryTest : public testing::Test {
protected:
    // Each test starts and ends without the key, so results do not depend on earlier runs.
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey); }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey); }

    static bool KeyExists()
    {
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(key);
        return true;
    }

    // Enumeration stops at the first failure, normally when no values are left. The names are
    // sorted so comparisons do not depend on the registry's order.
    static std::vector<std::wstring> ValueNames()
    {
        std::vector<std::wstring> names;
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return names;
        for (DWORD index = 0;; ++index) {
            wchar_t name[256];
            // The length is the buffer size going in and the name's character count, without
            // terminator, coming out.
            DWORD length = 256;
            if (::RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            names.emplace_back(name, length);
        }
        ::RegCloseKey(key);
        std::sort(names.begin(), names.end());
        return names;
    }

    // A failing ASSERT returns only from this helper, and the calling test goes on.
    static void SetValue(const wchar_t* AName, DWORD AType, const void* AData, DWORD ASize)
    {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(::RegSetValueExW(key, AName, 0, AType, static_cast<const BYTE*>(AData), ASize), ERROR_SUCCESS);
        ::RegCloseKey(key);
    }

    static void SetText(const wchar_t* AName, const std::wstring& AText, DWORD AType = REG_SZ)
    {
        // The byte count includes the terminating null.
        SetValue(AName, AType, AText.c_str(), static_cast<DWORD>((AText.size() + 1) * sizeof(wchar_t)));
    }

    // The two sentinels tell a missing key apart from a missing, non-REG_SZ or too long value;
    // REG_EXPAND_SZ also gives "<no text>".
    static std::wstring TextOf(const wchar_t* AName)
    {
        wchar_t buffer[256] = {};
        // The size is in bytes, 512 for 256 characters; a longer value fails the query.
        DWORD size = sizeof(buffer);
        DWORD type = 0;
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return L"<no key>";
        const LONG result = ::RegQueryValueExW(key, AName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
        ::RegCloseKey(key);
        if (result != ERROR_SUCCESS || type != REG_SZ)
            return L"<no text>";
        return buffer;
    }

    static constexpr wchar_t kKey[] = L"TickoraRelayTest";
    static constexpr char16_t kApp[] = u"TickoraRelayTest";
};

TEST_F(RelayRegistryTest, RoundTripTakesEveryValueAndRemovesTheKey)
{
    // The arguments go to ProgramParameters, ProgramSetFocus and ProgramClose, in that order.
    ASSERT_TRUE(WriteRegistrySettings(kApp, MakeRegistrySettings(u"a|b", u"1", u"zu")));
    EXPECT_EQ(ValueNames(), (std::vector<std::wstring>{L"ProgramClose", L"ProgramParameters", L"ProgramSetFocus"}));
    EXPECT_EQ(TextOf(L"ProgramParameters"), L"a|b");
    EXPECT_EQ(TextOf(L"ProgramSetFocus"), L"1");

    TRegistrySettings settings;
    // Reading takes all three values and, with the key emptied, deletes the key.
    ASSERT_TRUE(ReadRegistrySettings(kApp, settings));
    EXPECT_EQ(settings, MakeRegistrySettings(u"a|b", u"1", u"zu"));
    EXPECT_FALSE(KeyExists());
    // A read of the missing key answers false and also resets the settings to empty.
    EXPECT_FALSE(ReadRegistrySettings(kApp, settings));
    EXPECT_EQ(settings, TRegistrySettings{});
}

TEST_F(RelayRegistryTest, WritesOnlyTheSetFieldsAndNothingForNone)
{
    // Settings with every field empty write nothing, yet count as success.
    EXPECT_TRUE(WriteRegistrySettings(kApp, TRegistrySettings{}));
    EXPECT_FALSE(KeyExists());
    // A leading backslash on the name leads to the same key. With an empty argument, SetFocus is
    // still written as "1".
    ASSERT_TRUE(WriteRegistrySettings(std::u16string(u"\\") + kApp, MakeSetFocusSettings(u"")));
    EXPECT_EQ(ValueNames(), std::vector<std::wstring>{L"ProgramSetFocus"});
    EXPECT_EQ(TextOf(L"ProgramSetFocus"), L"1");
}

TEST_F(RelayRegistryTest, EmptyAndExpandableTextsCountAsFound)
{
    SetText(L"ProgramSetFocus", L"");
    // An expandable text comes back unexpanded, as "%TEMP%".
    SetText(L"ProgramClose", L"%TEMP%", REG_EXPAND_SZ);
    // The old "alt" in every field is replaced: the absent ProgramParameters gives an empty text,
    // as does the empty ProgramSetFocus.
    TRegistrySettings settings{u"alt", u"alt", u"alt"};
    ASSERT_TRUE(ReadRegistrySettings(kApp, settings));
    EXPECT_EQ(settings, MakeRegistrySettings(u"", u"", u"%TEMP%"));
    EXPECT_FALSE(KeyExists());
}

TEST_F(RelayRegistryTest, ValueOfAnotherNameKeepsTheKey)
{
    SetText(L"ProgramSetFocus", L"1");
    // Only the relay's own values are taken, so the foreign value keeps the key alive.
    SetText(L"Fremd", L"bleibt");
    TRegistrySettings settings;
    ASSERT_TRUE(ReadRegistrySettings(kApp, settings));
    EXPECT_EQ(settings.SetFocus, u"1");
    EXPECT_EQ(ValueNames(), std::vector<std::wstring>{L"Fremd"});
}

TEST_F(RelayRegistryTest, ValueThatIsNotTextAnswersFalseAndTheRestStays)
{
    SetText(L"ProgramParameters", L"p");
    const DWORD number = 1;
    // A number where text is expected makes the read fail at that value.
    SetValue(L"ProgramSetFocus", REG_DWORD, &number, sizeof(number));
    SetText(L"ProgramClose", L"1");
    TRegistrySettings settings;
    EXPECT_FALSE(ReadRegistrySettings(kApp, settings));
    // ProgramParameters was taken before the failure; the values from the failing one on stay in
    // place.
    EXPECT_EQ(ValueNames(), (std::vector<std::wstring>{L"ProgramClose", L"ProgramSetFocus"}));
    EXPECT_EQ(TextOf(L"ProgramClose"), L"1");
}

TEST_F(RelayRegistryTest, MissingKeyIsNotCreatedByAReadAndEmptyNameIsRefused)
{
    TRegistrySettings settings;
    // A read of a missing key must not create it.
    EXPECT_FALSE(ReadRegistrySettings(kApp, settings));
    EXPECT_FALSE(KeyExists());
    // An empty name, and a name of only a backslash, are refused rather than writing at the root
    // of HKEY_CURRENT_USER.
    EXPECT_FALSE(WriteRegistrySettings(u"", MakeSetFocusSettings(u"")));
    EXPECT_FALSE(WriteRegistrySettings(u"\\", MakeSetFocusSettings(u"")));
}

} // namespace
