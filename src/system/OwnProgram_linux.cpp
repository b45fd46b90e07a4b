#include "system/OwnProgram.h"

#include <QString>

#include <climits>
#include <unistd.h>

std::u16string OwnProgramFile()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path));
    // A path that fills the buffer may have been cut off.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof(path))
        return {};
    return QString::fromLocal8Bit(path, length).toStdU16String();
}
