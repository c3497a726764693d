// How a detector thread is made: 1 MiB of stack, default other attributes. The creator is
// pthread_create unless a test installed another (to see the attributes or make creation fail).
#pragma once

#include <pthread.h>

#include <cstddef>

constexpr std::size_t kDetThreadStackBytes = 1048576;

using DetThreadCreator = int (*)(pthread_t* thread, const pthread_attr_t* attr, void* (*entry)(void*), void* arg);

// Installs a creator (null: pthread_create); returns the previous one (null: pthread_create).
DetThreadCreator InstallDetThreadCreator(DetThreadCreator creator);
// Creates a thread with kDetThreadStackBytes of stack through the creator in force.
int CreateDetThread(pthread_t* thread, void* (*entry)(void*), void* arg);
// The same with a stack of `stackBytes`.
int CreateDetThread(pthread_t* thread, void* (*entry)(void*), void* arg, std::size_t stackBytes);
