#pragma once

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace korvel::localplatform {

// For a child between fork and exec: every descriptor past stderr closes at exec. A parent's descriptors
// opened without close-on-exec (libcurl's wake-up socket pairs are) would otherwise pass into the child; a
// database server that inherits nearly a thousand refuses to start ("insufficient file descriptors").
// Async-signal-safe.
inline void closeInheritedFilesOnExec() {
    if (::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) == 0) {
        return;
    }
    const long most = ::sysconf(_SC_OPEN_MAX);
    for (int fd = 3; fd < most; ++fd) {
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0 && (flags & FD_CLOEXEC) == 0) {
            ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
        }
    }
}

} // namespace korvel::localplatform
