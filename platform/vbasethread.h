// The recorder's thread starter: a joinable (or detached) POSIX thread with a stack of the
// given size.
#pragma once

#include <pthread.h>

#include <cstddef>

// Starts `entry(arg)`; true with the id in `tid` when the thread runs.
bool CreateThread(void* (*entry)(void*), void* arg, size_t stackBytes, bool blDetached, pthread_t* tid);
