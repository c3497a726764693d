// Scoped hold of a detector's pthread mutex.
#pragma once

#include <pthread.h>

class MutexLock {
public:
    explicit MutexLock(pthread_mutex_t& m) : m_Mutex(m) { pthread_mutex_lock(&m_Mutex); }
    ~MutexLock() { pthread_mutex_unlock(&m_Mutex); }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    pthread_mutex_t& m_Mutex;
};
