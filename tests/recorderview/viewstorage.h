// Objects of the libraries made from their exported constructors in storage with room to spare,
// for classes whose records the recorder's view does not spell out: the constructor and the
// destructor are the library's, so the storage only has to be large enough.
#pragma once

#include <cstdlib>
#include <new>
#include <utility>

template <typename T>
class InStorage {
public:
    template <typename... A>
    explicit InStorage(A&&... args)
        : m_Storage(std::aligned_alloc(16, kBytes))
    {
        m_Object = new (m_Storage) T(std::forward<A>(args)...);
    }
    ~InStorage()
    {
        m_Object->~T();
        std::free(m_Storage);
    }
    InStorage(const InStorage&) = delete;
    InStorage& operator=(const InStorage&) = delete;

    T* operator->() { return m_Object; }
    T& operator*() { return *m_Object; }

private:
    static constexpr std::size_t kBytes = 1 << 16;
    void* m_Storage;
    T* m_Object = nullptr;
};
