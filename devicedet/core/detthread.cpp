#include "core/detthread.h"

#include <atomic>

namespace {

std::atomic<DetThreadCreator> g_Creator{nullptr};

}  // namespace

DetThreadCreator InstallDetThreadCreator(DetThreadCreator creator) { return g_Creator.exchange(creator); }

int CreateDetThread(pthread_t* thread, void* (*entry)(void*), void* arg)
{
    pthread_attr_t attr;
    int ret = pthread_attr_init(&attr);
    if (ret != 0) {
        return ret;
    }
    ret = pthread_attr_setstacksize(&attr, kDetThreadStackBytes);
    if (ret == 0) {
        const DetThreadCreator creator = g_Creator.load();
        ret = creator ? creator(thread, &attr, entry, arg) : pthread_create(thread, &attr, entry, arg);
    }
    pthread_attr_destroy(&attr);
    return ret;
}
