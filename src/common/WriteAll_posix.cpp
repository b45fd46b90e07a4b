/*
 * Calls write() repeatedly until every byte of the array is out, moving past each partial write.
 */
#include "common/WriteAll.h"

#include <cerrno>
#include <unistd.h>

bool WriteAll(int AFd, const QByteArray& ABytes)
{
    const char* data = ABytes.constData();
    qsizetype left = ABytes.size();
    while (left > 0) {
        const ssize_t n = ::write(AFd, data, static_cast<std::size_t>(left));
        if (n < 0) {
            // A write interrupted by a signal is simply retried from the same position.
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}
