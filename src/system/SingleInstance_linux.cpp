#include "system/SingleInstance.h"

#include "system/RelayStoreFiles_linux.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace RelayFiles;

TSingleInstanceLock::TSingleInstanceLock(const std::u16string& AName) : FHandle(-1)
{
    std::string name;
    if (!EncodeUtf8(AName, name) || !IsSafeName(name + ".lock"))
        return;
    name += ".lock";
    const TFd runtime = OpenRuntimeFolder();
    if (!runtime.Valid())
        return;
    // O_CLOEXEC: programs started from here must not inherit, and so keep, the lock.
    TFd file(::openat(runtime.Get(), name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.Valid())
        return;
    int result;
    do
        result = ::flock(file.Get(), LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        FAlreadyExisted = errno == EWOULDBLOCK;
        return;
    }
    FHandle = file.Release();
}

TSingleInstanceLock::~TSingleInstanceLock()
{
    Release();
}

bool TSingleInstanceLock::Held() const
{
    return FHandle >= 0;
}

void TSingleInstanceLock::Release()
{
    // The lock file stays: removing it would let a third instance lock a fresh file while a second
    // one still holds the old one.
    if (FHandle >= 0)
        ::close(static_cast<int>(FHandle));
    FHandle = -1;
}
