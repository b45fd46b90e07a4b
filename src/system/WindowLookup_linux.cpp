/*
 * Linux window lookup through caption files in a private folder under the runtime folder, each
 * named by the publishing process's id. FindWindowByCaption lists the ids in ascending order and
 * deletes the files of processes that have ended. It reads the remaining captions, cut to
 * kMaxCaptionLength, and returns the first id that matches. Publishing writes this process's file
 * atomically, and withdrawing removes it.
 */
#include "system/WindowLookup.h"

#include "system/RelayStoreFiles_linux.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

using namespace RelayFiles;

namespace {

// One file per publishing process, named by its process id, holding the caption in UTF-8.
constexpr char kCaptionFolder[] = "Tickora-windows";

// Accepts only decimal digits without a leading zero and up to 0x7FFFFFFF, so "." and ".." and any
// other non-numeric entry are skipped.
bool ParseProcessId(const char* AName, pid_t& AProcessId)
{
    if (!AName[0] || AName[0] == '0')
        return false;
    long long value = 0;
    for (const char* c = AName; *c; ++c) {
        if (*c < '0' || *c > '9')
            return false;
        value = value * 10 + (*c - '0');
        if (value > 0x7FFFFFFF)
            return false;
    }
    AProcessId = static_cast<pid_t>(value);
    return true;
}

// Signal 0 only checks whether the process exists; EPERM means it exists under another user.
bool ProcessRuns(pid_t AProcessId)
{
    return ::kill(AProcessId, 0) == 0 || errno == EPERM;
}

std::vector<pid_t> PublishedProcesses(int AFolder)
{
    std::vector<pid_t> result;
    // closedir closes the descriptor given to fdopendir, so a duplicate is listed and the caller's
    // folder stays open.
    const int listed = ::dup(AFolder);
    if (listed < 0)
        return result;
    DIR* entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return result;
    }
    while (const dirent* entry = ::readdir(entries)) {
        pid_t processId = 0;
        if (ParseProcessId(entry->d_name, processId))
            result.push_back(processId);
    }
    ::closedir(entries);
    // Ascending order makes the lowest process id win when several captions match.
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace

std::uintptr_t FindWindowByCaption(const std::u16string& AText)
{
    const TFd runtime = OpenRuntimeFolderFor(kCaptionFolder);
    // False: a missing folder is not created, and the lookup answers 0.
    const TFd folder = OpenPrivateFolder(runtime.Get(), kCaptionFolder, false);
    if (!folder.Valid())
        return 0;
    for (const pid_t processId : PublishedProcesses(folder.Get())) {
        const std::string name = std::to_string(processId);
        if (!ProcessRuns(processId)) {
            // Left behind by a process that ended without taking its caption back.
            ::unlinkat(folder.Get(), name.c_str(), 0);
            continue;
        }
        std::u16string caption;
        if (ReadTextFile(folder.Get(), name, caption) != TReadResult::rrText)
            continue;
        // Cut like a Windows caption buffer, so both platforms match the same text.
        if (caption.size() > kMaxCaptionLength)
            caption.resize(kMaxCaptionLength);
        if (CaptionMatches(caption, AText))
            return static_cast<std::uintptr_t>(processId);
    }
    return 0;
}

bool PublishWindowCaption(const std::u16string& ACaption)
{
    std::string bytes;
    // A caption that is too long is refused before any folder is opened.
    if (!EncodeUtf8(ACaption, bytes) || bytes.size() > kMaxTextBytes)
        return false;
    const TFd runtime = OpenRuntimeFolderFor(kCaptionFolder);
    const TFd folder = OpenPrivateFolder(runtime.Get(), kCaptionFolder, true);
    if (!folder.Valid())
        return false;
    // The file is named by this process's id, so publishing again replaces the earlier caption.
    return WriteFileAtomically(folder.Get(), std::to_string(::getpid()), bytes);
}

void WithdrawWindowCaption()
{
    const TFd runtime = OpenRuntimeFolderFor(kCaptionFolder);
    const TFd folder = OpenPrivateFolder(runtime.Get(), kCaptionFolder, false);
    if (folder.Valid())
        ::unlinkat(folder.Get(), std::to_string(::getpid()).c_str(), 0);
}
