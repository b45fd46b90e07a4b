#include "system/RelayStoreFiles_linux.h"

#include "common/Utf8.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RelayFiles {

TFd& TFd::operator=(TFd&& AOther) noexcept
{
    if (this != &AOther) {
        if (FFd >= 0)
            ::close(FFd);
        FFd = AOther.Release();
    }
    return *this;
}

TFd::~TFd()
{
    if (FFd >= 0)
        ::close(FFd);
}

int TFd::Release()
{
    const int fd = FFd;
    FFd = -1;
    return fd;
}

bool DecodeUtf8(std::string_view ABytes, std::u16string& AText)
{
    std::u16string text;
    text.reserve(ABytes.size());
    for (std::size_t i = 0; i < ABytes.size();) {
        char32_t code = 0;
        const std::size_t length = Utf8::Read(ABytes, i, code);
        if (length == 0)
            return false;
        Utf8::AppendUtf16(text, code);
        i += length;
    }
    AText = std::move(text);
    return true;
}

bool EncodeUtf8(const std::u16string& AText, std::string& ABytes)
{
    std::string bytes;
    bytes.reserve(AText.size());
    for (std::size_t i = 0; i < AText.size();) {
        const char32_t code = Utf8::NextCodePoint(AText, i);
        if (Utf8::IsSurrogate(code))
            return false;
        Utf8::Append(bytes, code);
    }
    ABytes = std::move(bytes);
    return true;
}

bool IsSafeName(const std::string& AName)
{
    if (AName.empty() || AName == "." || AName == "..")
        return false;
    return AName.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

namespace {

bool BelongsToUser(int AFd, bool AFolder)
{
    struct stat info {};
    if (::fstat(AFd, &info) != 0 || info.st_uid != ::getuid())
        return false;
    return AFolder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

// Whether some process holds the file AFile open for writing: the kernel then refuses a read lease.
// The lease is given back at once; as a writer's open would break it and signal us, files are only
// looked at under names that no writer opens (a value under the reader's own name, a caption that
// is renamed into place). Where leases are not to be had, nobody is taken to be writing.
bool HeldOpenForWriting(int AFile)
{
    if (::fcntl(AFile, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(AFile, F_SETLEASE, F_UNLCK);
        return false;
    }
    return errno == EAGAIN;
}

// Takes group and other rights away from a folder of ours; false when that fails.
bool MakePrivate(int AFolder)
{
    struct stat info {};
    if (::fstat(AFolder, &info) != 0)
        return false;
    if ((info.st_mode & 077) == 0)
        return true;
    return ::fchmod(AFolder, info.st_mode & 0700) == 0;
}

} // namespace

namespace {

// The runtime folder named by the session: it must be ours and closed to others' writing, as a
// folder made for one user is. One of another user (after su or sudo -E) or one that cannot be
// opened is no place for this user's lock.
TFd OpenConfiguredRuntimeFolder(const char* APath)
{
    if (!APath || APath[0] != '/')
        return TFd();
    TFd folder(::open(APath, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat info {};
    if (!folder.Valid() || !BelongsToUser(folder.Get(), true) || ::fstat(folder.Get(), &info) != 0
        || (info.st_mode & 022) != 0)
        return TFd();
    return folder;
}

// "runtime-<uid>" in ABase: made private, ours, no link. Any user can put a name into a shared
// temporary folder first; then it is refused, not used.
TFd OpenFallbackRuntimeFolder(const char* ABase)
{
    if (!ABase || ABase[0] != '/')
        return TFd();
    TFd base(::open(ABase, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!base.Valid())
        return TFd();
    return OpenPrivateFolder(base.Get(), "runtime-" + std::to_string(::getuid()), true);
}

// A folder of our own in the temporary folder, so that one instance still holds and the relay
// still works. Every start of this user in the same environment arrives at the same folder.
TFd OpenPrivateTemporaryRuntimeFolder()
{
    if (TFd folder = OpenFallbackRuntimeFolder(std::getenv("TMPDIR")); folder.Valid())
        return folder;
    return OpenFallbackRuntimeFolder("/tmp");
}

} // namespace

TFd OpenRuntimeFolder()
{
    if (TFd folder = OpenConfiguredRuntimeFolder(std::getenv("XDG_RUNTIME_DIR")); folder.Valid())
        return folder;
    return OpenPrivateTemporaryRuntimeFolder();
}

TFd OpenRuntimeFolderFor(const std::string& AName)
{
    TFd runtime = OpenRuntimeFolder();
    if (!runtime.Valid() || !IsSafeName(AName))
        return runtime;
    const TFd folder = OpenPrivateFolder(runtime.Get(), AName, false);
    // Missing is fine: it is made when needed. Something in its place that is not ours is never
    // written into nor removed; we move aside instead.
    if (folder.Valid() || errno == ENOENT)
        return runtime;
    return OpenPrivateTemporaryRuntimeFolder();
}

std::string FolderPath(int AFolder)
{
    const std::string link = "/proc/self/fd/" + std::to_string(AFolder);
    std::string path(4096, '\0');
    const ssize_t length = ::readlink(link.c_str(), path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size())
        return {};
    path.resize(static_cast<std::size_t>(length));
    return path;
}

TFd OpenPrivateFolder(int AParent, const std::string& AName, bool ACreate)
{
    if (AParent < 0 || !IsSafeName(AName))
        return TFd();
    TFd folder;
    // A reader may remove an emptied folder between our mkdir and open: make it again.
    for (int attempt = 0; attempt < 20 && !folder.Valid(); ++attempt) {
        if (ACreate && ::mkdirat(AParent, AName.c_str(), 0700) != 0 && errno != EEXIST)
            return TFd();
        folder = TFd(::openat(AParent, AName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!folder.Valid() && (!ACreate || errno != ENOENT))
            return TFd();
    }
    if (!folder.Valid())
        return TFd();
    if (!BelongsToUser(folder.Get(), true) || !MakePrivate(folder.Get())) {
        errno = EACCES;
        return TFd();
    }
    return folder;
}

TReadResult ReadTextFile(int AFolder, const std::string& AName, std::u16string& AText)
{
    if (!IsSafeName(AName))
        return TReadResult::rrNotText;
    // O_NONBLOCK: a pipe put there must not hang the reader.
    TFd file(::openat(AFolder, AName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.Valid())
        return errno == ENOENT ? TReadResult::rrMissing : TReadResult::rrNotText;
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()
        || static_cast<unsigned long long>(info.st_size) > kMaxTextBytes)
        return TReadResult::rrNotText;
    if (HeldOpenForWriting(file.Get()))
        return TReadResult::rrBeingWritten;
    std::string bytes(kMaxTextBytes + 1, '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count = ::read(file.Get(), bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return TReadResult::rrNotText;
        if (count == 0)
            break;
        filled += static_cast<std::size_t>(count);
    }
    if (filled > kMaxTextBytes)
        return TReadResult::rrNotText;
    bytes.resize(filled);
    return DecodeUtf8(bytes, AText) ? TReadResult::rrText : TReadResult::rrNotText;
}

std::string UniqueTemporaryName(const std::string& APurpose, const std::string& AName)
{
    static std::atomic<unsigned long> counter{0};
    return "." + APurpose + "." + AName + "." + std::to_string(::getpid()) + "." + std::to_string(++counter);
}

bool IsOwnTemporaryName(const std::string& APurpose, const std::string& AName)
{
    const std::string prefix = "." + APurpose + ".";
    if (AName.compare(0, prefix.size(), prefix) != 0)
        return false;
    // "<value name>.<process id>.<count>": the value name may hold dots itself, the two numbers not.
    const std::size_t countDot = AName.rfind('.');
    if (countDot == std::string::npos || countDot < prefix.size() || countDot + 1 == AName.size()
        || AName.find_first_not_of("0123456789", countDot + 1) != std::string::npos)
        return false;
    const std::string process = "." + std::to_string(::getpid());
    return countDot >= prefix.size() + process.size()
        && AName.compare(countDot - process.size(), process.size(), process) == 0;
}

bool WriteFileAtomically(int AFolder, const std::string& AName, std::string_view ABytes)
{
    if (!IsSafeName(AName)) {
        errno = EINVAL;
        return false;
    }
    std::string temporary;
    TFd file;
    // A name left by a crashed writer with the same process id is skipped.
    for (int attempt = 0; attempt < 100 && !file.Valid(); ++attempt) {
        temporary = UniqueTemporaryName("write", AName);
        file = TFd(::openat(AFolder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file.Valid() && errno != EEXIST)
            return false;
    }
    if (!file.Valid())
        return false;
    bool written = true;
    std::size_t done = 0;
    while (done < ABytes.size()) {
        const ssize_t count = ::write(file.Get(), ABytes.data() + done, ABytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            written = false;
            break;
        }
        done += static_cast<std::size_t>(count);
    }
    if (::close(file.Release()) != 0)
        written = false;
    if (written && ::renameat(AFolder, temporary.c_str(), AFolder, AName.c_str()) == 0)
        return true;
    const int error = errno;
    ::unlinkat(AFolder, temporary.c_str(), 0);
    errno = error;
    return false;
}

} // namespace RelayFiles
