// The recorder's thread starter.
#include "vbasethread.h"

bool CreateThread(void* (*entry)(void*), void* arg, size_t stackBytes, bool blDetached, pthread_t* tid)
{
    if (entry == nullptr || tid == nullptr) {
        return false;
    }
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) {
        return false;
    }
    bool ok = pthread_attr_setstacksize(&attr, stackBytes) == 0 &&
              pthread_attr_setdetachstate(&attr, blDetached ? PTHREAD_CREATE_DETACHED : PTHREAD_CREATE_JOINABLE) == 0;
    ok = ok && pthread_create(tid, &attr, entry, arg) == 0;
    pthread_attr_destroy(&attr);
    return ok;
}
