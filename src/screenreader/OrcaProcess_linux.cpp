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

// At most ACapacity bytes of a small file; empty when it cannot be read.
std::string ReadSmallFile(int AFolder, const std::string& AName, std::size_t ACapacity)
{
    const int file = openat(AFolder, AName.c_str(), O_RDONLY | O_CLOEXEC);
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
bool ScriptIsOrca(int AProcFolder, const std::string& APid)
{
    const std::string commandLine = ReadSmallFile(AProcFolder, APid + "/cmdline", 4096);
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

bool IsOrca(int AProcFolder, const std::string& APid, uid_t AUser)
{
    // The owner first: other users' processes are not read at all.
    struct stat owner;
    if (fstatat(AProcFolder, APid.c_str(), &owner, 0) != 0 || owner.st_uid != AUser)
        return false;
    // "pid (name) state ...": the name may hold blanks and parentheses, so it ends at the last ')'.
    const std::string status = ReadSmallFile(AProcFolder, APid + "/stat", 512);
    const auto nameStart = status.find('(');
    const auto nameEnd = status.rfind(')');
    if (nameStart == std::string::npos || nameEnd == std::string::npos || nameEnd < nameStart
        || nameEnd + 2 >= status.size())
        return false;
    const std::string_view name = std::string_view(status).substr(nameStart + 1, nameEnd - nameStart - 1);
    const char state = status[nameEnd + 2];
    if (state == 'Z' || state == 'X' || state == 'x')
        return false;
    return name == OrcaName || (name.substr(0, 6) == "python" && ScriptIsOrca(AProcFolder, APid));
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
