#include "vbasepopen.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace {

std::mutex g_Mutex;
std::map<FILE*, pid_t> g_Children;

}  // namespace

FILE* VBASEPopen(const char* path, const char* mode, ...)
{
    if (!path || !*path || !mode || strcmp(mode, "r") != 0) {
        errno = EINVAL;
        return nullptr;
    }
    // Everything the child needs is prepared before the fork: after it, only calls that are
    // safe in a child of a threaded process are made.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path));
    va_list ap;
    va_start(ap, mode);
    for (const char* arg = va_arg(ap, const char*); arg; arg = va_arg(ap, const char*)) {
        argv.push_back(const_cast<char*>(arg));
    }
    va_end(ap);
    argv.push_back(nullptr);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return nullptr;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        const int saved = errno;
        close(fds[0]);
        close(fds[1]);
        errno = saved;
        return nullptr;
    }
    if (pid == 0) {
        if (fds[1] == STDOUT_FILENO) {
            fcntl(STDOUT_FILENO, F_SETFD, 0);
        } else if (dup2(fds[1], STDOUT_FILENO) < 0) {
            _exit(127);
        }
        execv(path, argv.data());
        _exit(127);
    }
    close(fds[1]);
    FILE* stream = fdopen(fds[0], "r");
    if (!stream) {
        const int saved = errno;
        close(fds[0]);
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        errno = saved;
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Children[stream] = pid;
    return stream;
}

int VBASEPclose(FILE* stream)
{
    pid_t pid = -1;
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        auto it = g_Children.find(stream);
        if (!stream || it == g_Children.end()) {
            errno = EINVAL;
            return -1;
        }
        pid = it->second;
        g_Children.erase(it);
    }
    fclose(stream);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return status;
}
