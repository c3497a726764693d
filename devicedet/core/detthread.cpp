#include "core/detthread.h"

#include <atomic>

namespace {

std::atomic<DetThreadCreator> g_Creator{nullptr};

}  // namespace

DetThreadCreator InstallDetThreadCreator(DetThreadCreator creator) { return g_Creator.exchange(creator); }

int CreateDetThread(pthread_t* thread, void* (*entry)(void*), void* arg)
{
    return CreateDetThread(thread, entry, arg, kDetThreadStackBytes);
}

int CreateDetThread(pthread_t* thread, void* (*entry)(void*), void* arg, std::size_t stackBytes)
{
    pthread_attr_t attr;
    int ret = pthread_attr_init(&attr);
    if (ret != 0) {
        return ret;
    }
    ret = pthread_attr_setstacksize(&attr, stackBytes);
    if (ret == 0) {
        const DetThreadCreator creator = g_Creator.load();
        ret = creator ? creator(thread, &attr, entry, arg) : pthread_create(thread, &attr, entry, arg);
    }
    pthread_attr_destroy(&attr);
    return ret;
}
