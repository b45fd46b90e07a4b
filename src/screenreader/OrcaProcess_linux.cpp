#include "screenreader/OrcaProcess.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <memory>
#include <string_view>

namespace {

constexpr std::string_view OrcaName = "orca";

// At most ACapacity bytes of a small file below AFolder; empty when it cannot be read.
std::string ReadSmallFile(int AFolder, const char* AName, std::size_t ACapacity)
{
    const int file = openat(AFolder, AName, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return {};
    std::string content(ACapacity, '\0');
    const ssize_t length = read(file, content.data(), content.size());
    close(file);
    content.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return content;
}

std::string_view BaseName(std::string_view APath)
{
    const auto slash = APath.rfind('/');
    return slash == std::string_view::npos ? APath : APath.substr(slash + 1);
}

// Orca is a Python program: started through its interpreter, the script's name is the first
// argument that is not an interpreter option.
bool ScriptIsOrca(int AProcess)
{
    const std::string commandLine = ReadSmallFile(AProcess, "cmdline", 4096);
    std::string_view rest = commandLine;
    bool first = true;
    while (!rest.empty()) {
        const auto end = rest.find('\0');
        const std::string_view argument = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (first) {
            first = false;
            continue;
        }
        if (argument.empty() || argument.front() == '-')
            continue;
        return BaseName(argument) == OrcaName;
    }
    return false;
}

bool IsOrca(int AProcFolder, const char* APid, uid_t AUser)
{
    const int process = openat(AProcFolder, APid, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (process < 0)
        return false;
    bool orca = false;
    struct stat owner;
    if (fstat(process, &owner) == 0 && owner.st_uid == AUser) {
        // "pid (name) state ...": the name may hold blanks and parentheses, so it ends at the last ')'.
        const std::string status = ReadSmallFile(process, "stat", 512);
        const auto nameStart = status.find('(');
        const auto nameEnd = status.rfind(')');
        if (nameStart != std::string::npos && nameEnd != std::string::npos && nameEnd > nameStart && nameEnd + 2 < status.size()) {
            const std::string_view name = std::string_view(status).substr(nameStart + 1, nameEnd - nameStart - 1);
            const char state = status[nameEnd + 2];
            const bool alive = state != 'Z' && state != 'X' && state != 'x';
            if (alive)
                orca = name == OrcaName || (name.substr(0, 6) == "python" && ScriptIsOrca(process));
        }
    }
    close(process);
    return orca;
}

} // namespace

bool OrcaProcessRuns(uid_t AUser, const std::string& AProcFolder)
{
    const int folder = open(AProcFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    DIR* entries = fdopendir(folder);
    if (!entries) {
        close(folder);
        return false;
    }
    bool found = false;
    while (!found) {
        const dirent* entry = readdir(entries);
        if (!entry)
            break;
        if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0])))
            continue;
        found = IsOrca(dirfd(entries), entry->d_name, AUser);
    }
    closedir(entries);
    return found;
}
