#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// File helpers behind the Linux relay store, the instance lock and the caption publishing. Every
// file lives in the user's runtime folder; names are single path components and nothing is
// followed out of a folder (O_NOFOLLOW, *at() calls relative to an open folder).
namespace RelayFiles {

// A value larger than this is not a text value.
inline constexpr std::size_t kMaxTextBytes = 64 * 1024;

// An owned file descriptor, -1 when none.
class TFd {
public:
    TFd() = default;
    explicit TFd(int AFd) : FFd(AFd) {}
    TFd(TFd&& AOther) noexcept : FFd(AOther.Release()) {}
    TFd& operator=(TFd&& AOther) noexcept;
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    ~TFd();

    int Get() const { return FFd; }
    bool Valid() const { return FFd >= 0; }
    int Release();

private:
    int FFd = -1;
};

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF). False on invalid input.
bool DecodeUtf8(std::string_view ABytes, std::u16string& AText);
// False for a lone surrogate.
bool EncodeUtf8(const std::u16string& AText, std::string& ABytes);

// A usable name of one path component: not empty, not "." or "..", no "/", "\" or NUL.
bool IsSafeName(const std::string& AName);

// The user's runtime folder: $XDG_RUNTIME_DIR when it is set, belongs to the user and others cannot
// write into it. Otherwise (not set, another user's after su or sudo -E, not there) the folder
// "runtime-<uid>" in $TMPDIR, or else in /tmp: made with mode 0700, and refused when it is a link or
// not the user's. Invalid when none can be used.
TFd OpenRuntimeFolder();

// The runtime folder that holds this user's folder AName: the user's runtime folder, unless AName
// there is something this user may not use (another user's folder, a file, a link); then
// "runtime-<uid>" in $TMPDIR, or else in /tmp, as when the runtime folder itself is unusable. Every
// start of this user decides alike, so a second start finds what the first one uses. Invalid when
// none can be used.
TFd OpenRuntimeFolderFor(const std::string& AName);

// The path of the open folder AFolder, for messages; empty when unknown.
std::string FolderPath(int AFolder);

// The folder AName inside AParent, created with mode 0700 when ACreate. It must be a real folder
// (not a link) of this user; rights for group and others are taken away. Invalid when missing
// (errno ENOENT) or unsafe.
TFd OpenPrivateFolder(int AParent, const std::string& AName, bool ACreate);

enum class TReadResult { rrMissing, rrText, rrNotText, rrBeingWritten };

// Reads AName in AFolder as a text value: a regular file of this user, at most kMaxTextBytes,
// valid UTF-8. A link, a folder, a pipe and the like are not a text value. A file that someone still
// holds open for writing is not read (rrBeingWritten): its writer may not be done.
TReadResult ReadTextFile(int AFolder, const std::string& AName, std::u16string& AText);

// Replaces AName in AFolder by a file holding ABytes: written to a fresh temporary file beside it,
// then renamed over it, so a reader sees the old or the new content, never a part. errno tells why
// on failure (ENOENT: the folder was removed meanwhile).
bool WriteFileAtomically(int AFolder, const std::string& AName, std::string_view ABytes);

// A name for a temporary file in a folder, unique on this machine: starts with "." so that it is
// never mistaken for a value.
std::string UniqueTemporaryName(const std::string& APurpose, const std::string& AName);
// Whether AName is a name UniqueTemporaryName gave for APurpose in this process.
bool IsOwnTemporaryName(const std::string& APurpose, const std::string& AName);

} // namespace RelayFiles
