/*
 * Fills the buffer from getrandom in a loop, since a call may be interrupted by a signal or return
 * fewer bytes than asked.
 */
#include "platform/net/system_random.h"

#include <cerrno>
#include <sys/random.h>

bool SystemRandomBytes(void* buffer, std::size_t length) {
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::getrandom(out + done, length - done, 0);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}
