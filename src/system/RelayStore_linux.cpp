#include "system/RelayStore.h"

#include "system/RelayStoreFiles_linux.h"
#include "system/SystemTexts.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace RelayFiles;

namespace {

// The store is the folder named after the application in the runtime folder, one file per value.
class TFolderRelayStore final : public TRelayStore {
public:
    TFolderRelayStore(TFd ARuntime, TFd AFolder, std::string AName)
        : FRuntime(std::move(ARuntime)), FFolder(std::move(AFolder)), FName(std::move(AName))
    {
    }

    TTakeResult TakeValue(const std::u16string& AName, std::u16string& AText) override
    {
        std::string name;
        if (!EncodeUtf8(AName, name) || !IsSafeName(name))
            return TTakeResult::trNotText;
        if (!FFolder.Valid())
            return TTakeResult::trMissing;
        if (BeingWritten(name))
            return TTakeResult::trMissing;
        // Moving the value to a name of our own first takes it out of reach of writers: a value
        // written from now on lands under the old name and waits for the next read.
        const std::string taken = UniqueTemporaryName("take", name);
        if (::renameat(FFolder.Get(), name.c_str(), FFolder.Get(), taken.c_str()) != 0)
            return errno == ENOENT ? TTakeResult::trMissing : TTakeResult::trNotText;
        std::u16string text;
        switch (ReadTextFile(FFolder.Get(), taken, text)) {
        case TReadResult::rrText:
            ::unlinkat(FFolder.Get(), taken.c_str(), 0);
            AText = std::move(text);
            return TTakeResult::trTaken;
        case TReadResult::rrBeingWritten:
            // Its writer is not done: it is taken once closed, and the close wakes the watcher.
            PutBack(taken, name);
            return TTakeResult::trMissing;
        case TReadResult::rrMissing:
        case TReadResult::rrNotText:
            break;
        }
        PutBack(taken, name);
        return TTakeResult::trNotText;
    }

    bool WriteValue(const std::u16string& AName, const std::u16string& AText) override
    {
        std::string name;
        std::string bytes;
        if (!EncodeUtf8(AName, name) || !IsSafeName(name) || !EncodeUtf8(AText, bytes) || bytes.size() > kMaxTextBytes)
            return false;
        // The watcher removes the folder as soon as it is empty, so a folder made empty first could be
        // gone again before the value is in it. When ours has gone, a new one is made elsewhere with
        // the value already inside and renamed into place in one step.
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (FFolder.Valid()) {
                if (WriteFileAtomically(FFolder.Get(), name, bytes))
                    return true;
                if (errno != ENOENT)
                    return false;
            }
            if (PlaceNewFolderWith(name, bytes))
                return true;
            FFolder = OpenPrivateFolder(FRuntime.Get(), FName, false);
            if (!FFolder.Valid() && errno != ENOENT)
                return false;
        }
        return false;
    }

    std::vector<std::u16string> ValueNames() override
    {
        std::vector<std::u16string> names;
        if (!FFolder.Valid())
            return names;
        const int listed = ::dup(FFolder.Get());
        DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
        if (!entries) {
            if (listed >= 0)
                ::close(listed);
            return names;
        }
        // The copy shares the folder's position with the store's own descriptor: from the start.
        ::rewinddir(entries);
        while (const dirent* entry = ::readdir(entries)) {
            // Names starting with a dot are files on their way in or out, never values.
            std::u16string name;
            if (entry->d_name[0] != '.' && DecodeUtf8(entry->d_name, name))
                names.push_back(std::move(name));
        }
        ::closedir(entries);
        return names;
    }

    void DeleteIfEmpty() override
    {
        FFolder = TFd();
        // Removes only an empty folder, so a value that has just arrived keeps it.
        ::unlinkat(FRuntime.Get(), FName.c_str(), AT_REMOVEDIR);
    }

private:
    // A value written in place ("printf 1 > ProgramClose") is an empty file from its making until
    // its writer's first write. Taken then, its text would be lost; a read that comes before its
    // writer has closed it (after the wait for a change ran out, or after another value) leaves an
    // empty file that has just been made. One that stays empty is taken on a later read.
    bool BeingWritten(const std::string& AName) const
    {
        struct stat info {};
        if (::fstatat(FFolder.Get(), AName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)
            || info.st_size != 0)
            return false;
        // The kernel's own clock, which stamps the files; the program's may be faked (in tests) and
        // would make every file look old or new.
        timespec now {};
        if (::syscall(SYS_clock_gettime, CLOCK_REALTIME_COARSE, &now) != 0)
            return false;
        const long long age = (static_cast<long long>(now.tv_sec) - info.st_mtim.tv_sec) * 1000
                              + (now.tv_nsec - info.st_mtim.tv_nsec) / 1000000;
        return age > -kFreshMs && age < kFreshMs;
    }

    static constexpr long long kFreshMs = 3000;

    // Makes the store's folder, holding the value AName, under a temporary name and renames it to
    // the store's name; false when a folder of that name has come meanwhile (or on an error).
    bool PlaceNewFolderWith(const std::string& AName, std::string_view ABytes)
    {
        const std::string staging = UniqueTemporaryName("new", FName);
        if (::mkdirat(FRuntime.Get(), staging.c_str(), 0700) != 0)
            return false;
        TFd folder(::openat(FRuntime.Get(), staging.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (folder.Valid() && WriteFileAtomically(folder.Get(), AName, ABytes)) {
            // An empty folder of that name may be replaced: it holds nothing to lose.
            if (::renameat(FRuntime.Get(), staging.c_str(), FRuntime.Get(), FName.c_str()) == 0) {
                FFolder = std::move(folder);
                return true;
            }
            ::unlinkat(folder.Get(), AName.c_str(), 0);
        }
        ::unlinkat(FRuntime.Get(), staging.c_str(), AT_REMOVEDIR);
        return false;
    }

    // A value that is not a text goes back where it was, unless a writer has put a new value there
    // meanwhile: then the newer value wins.
    void PutBack(const std::string& ATaken, const std::string& AName)
    {
        if (::renameat2(FFolder.Get(), ATaken.c_str(), FFolder.Get(), AName.c_str(), RENAME_NOREPLACE) == 0)
            return;
        if (errno == EINVAL) {
            // File system without RENAME_NOREPLACE.
            if (::faccessat(FFolder.Get(), AName.c_str(), F_OK, AT_SYMLINK_NOFOLLOW) != 0
                && ::renameat(FFolder.Get(), ATaken.c_str(), FFolder.Get(), AName.c_str()) == 0)
                return;
        }
        if (::unlinkat(FFolder.Get(), ATaken.c_str(), 0) != 0)
            ::unlinkat(FFolder.Get(), ATaken.c_str(), AT_REMOVEDIR);
    }

    TFd FRuntime;
    TFd FFolder;
    std::string FName;
};

// The store's folder name for AAppName (a leading backslash dropped); false when it is no safe name.
bool StoreName(const std::u16string& AAppName, std::string& AName)
{
    std::u16string appName = AAppName;
    if (!appName.empty() && appName.front() == u'\\')
        appName.erase(0, 1);
    return EncodeUtf8(appName, AName) && IsSafeName(AName);
}

std::u16string Utf16(const std::string& ABytes)
{
    std::u16string text;
    return DecodeUtf8(ABytes, text) ? text : std::u16string(ABytes.begin(), ABytes.end());
}

} // namespace

std::unique_ptr<TRelayStore> OpenRelayStore(const std::u16string& AAppName, bool ACreate)
{
    std::string name;
    if (!StoreName(AAppName, name))
        return nullptr;
    TFd runtime = OpenRuntimeFolderFor(name);
    if (!runtime.Valid())
        return nullptr;
    // A missing folder is made by the first write, with the value in it.
    TFd folder = OpenPrivateFolder(runtime.Get(), name, false);
    if (!folder.Valid() && !(ACreate && errno == ENOENT))
        return nullptr;
    return std::make_unique<TFolderRelayStore>(std::move(runtime), std::move(folder), std::move(name));
}

std::u16string RelayStoreProblem(const std::u16string& AAppName)
{
    std::string name;
    if (!StoreName(AAppName, name))
        return SystemTexts::Filled(SystemTexts::translate("RelayStore", "„%1“ ist kein möglicher Ordnername."), {AAppName});
    const TFd runtime = OpenRuntimeFolderFor(name);
    if (!runtime.Valid())
        return SystemTexts::Filled(
            SystemTexts::translate("RelayStore",
                                   "Kein eigener Ordner ist nutzbar: weder $XDG_RUNTIME_DIR noch runtime-%1 in $TMPDIR oder /tmp."),
            {Utf16(std::to_string(::getuid()))});
    const std::u16string path = Utf16(FolderPath(runtime.Get()) + "/" + name);
    const TFd folder = OpenPrivateFolder(runtime.Get(), name, false);
    if (!folder.Valid() && errno != ENOENT)
        return SystemTexts::Filled(SystemTexts::translate("RelayStore", "„%1“ gehört einem anderen Benutzer, ist kein Ordner "
                                                                        "oder ist eine Verknüpfung. Wenn er entfernt ist, geht es wieder."),
                                   {path});
    return SystemTexts::Filled(SystemTexts::translate("RelayStore", "In den Ordner „%1“ kann nicht geschrieben werden."), {path});
}
