// The process-wide index of capability file blocks (see capblockindex.h).
#include "capfile/capblockindex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "owclock.h"

namespace {

// A file modified less than this long ago is read whole on every use: file time stamps move in
// coarse steps, so a second write within the same step could keep the time stamp and the size.
const int64_t kSettledUs = 2000000;

// Files whose index is kept at most: the catalogs, capability files and lookup lists of a
// recorder stay well below; a caller that walks through many other files only restarts the
// cache.
const size_t kMaxCachedFiles = 1024;

struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    int64_t mtimeSec = 0;
    int64_t mtimeNsec = 0;

    bool operator==(const FileStamp& o) const
    {
        return dev == o.dev && ino == o.ino && size == o.size && mtimeSec == o.mtimeSec &&
               mtimeNsec == o.mtimeNsec;
    }
};

FileStamp StampOf(const struct stat& st)
{
    FileStamp s;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtimeSec = static_cast<int64_t>(st.st_mtim.tv_sec);
    s.mtimeNsec = static_cast<int64_t>(st.st_mtim.tv_nsec);
    return s;
}

bool IsSettled(const FileStamp& stamp)
{
    const int64_t mtimeUs = stamp.mtimeSec * 1000000 + stamp.mtimeNsec / 1000;
    return OWClock::RealtimeUs() - mtimeUs >= kSettledUs;
}

struct CachedIndex {
    FileStamp stamp;
    std::shared_ptr<const CapBlockIndex> index;
};

std::mutex g_CacheMutex;
std::unordered_map<std::string, CachedIndex> g_Cache;

std::shared_ptr<const CapBlockIndex> CachedFor(const std::string& path, const FileStamp& stamp)
{
    std::lock_guard<std::mutex> lock(g_CacheMutex);
    auto it = g_Cache.find(path);
    if (it == g_Cache.end()) {
        return nullptr;
    }
    if (it->second.stamp == stamp) {
        return it->second.index;
    }
    g_Cache.erase(it);
    return nullptr;
}

void Remember(const std::string& path, const FileStamp& stamp,
              std::shared_ptr<const CapBlockIndex> index)
{
    std::lock_guard<std::mutex> lock(g_CacheMutex);
    if (g_Cache.size() >= kMaxCachedFiles && g_Cache.count(path) == 0) {
        g_Cache.clear();
    }
    g_Cache[path] = CachedIndex{stamp, std::move(index)};
}

void Forget(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_CacheMutex);
    g_Cache.erase(path);
}

// Reads up to `len` bytes at `offset` (or, for a negative offset, at the file position) and
// returns how many came; end of file or a read error ends the read early.
size_t ReadSome(int fd, char* buf, size_t len, off_t offset)
{
    size_t got = 0;
    while (got < len) {
        const ssize_t n = offset < 0 ? read(fd, buf + got, len - got)
                                     : pread(fd, buf + got, len - got, offset + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    return got;
}

// Reads from the descriptor until end of file; a read error ends the text early.
void ReadAll(int fd, size_t sizeHint, std::string& text)
{
    // One byte more than the size shows the end of file without a second pass.
    text.assign(sizeHint + 1, '\0');
    size_t got = 0;
    for (;;) {
        const size_t n = ReadSome(fd, &text[got], text.size() - got, -1);
        got += n;
        if (got < text.size()) {
            break;
        }
        text.resize(text.size() * 2);
    }
    text.resize(got);
}

}  // namespace

std::string CapHeaderName(const char* pLine, size_t len)
{
    std::string name;
    name.reserve(len);
    for (size_t i = 1; i < len; ++i) {
        if (pLine[i] != ']') {
            name += pLine[i];
        }
    }
    if (!name.empty() && name.back() == '\n') {
        name.pop_back();
    }
    if (!name.empty() && name.back() == '\r') {
        name.pop_back();
    }
    return name;
}

size_t CapBlockIndex::Find(const std::string& name) const
{
    auto it = first.find(name);
    return it == first.end() ? headers.size() : it->second;
}

std::shared_ptr<const CapBlockIndex::KeptLoad> CapBlockIndex::Kept(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_KeptMutex);
    auto it = m_Kept.find(key);
    return it == m_Kept.end() ? nullptr : it->second;
}

void CapBlockIndex::Keep(const std::string& key, std::shared_ptr<const KeptLoad> load) const
{
    std::lock_guard<std::mutex> lock(m_KeptMutex);
    m_Kept[key] = std::move(load);
}

void BuildCapBlockIndex(const std::string& text, CapBlockIndex& index)
{
    index.headers.clear();
    index.first.clear();
    const char* const base = text.data();
    const size_t size = text.size();
    size_t pos = 0;
    while (pos < size) {
        const void* nl = memchr(base + pos, '\n', size - pos);
        const size_t end = nl ? static_cast<size_t>(static_cast<const char*>(nl) - base) + 1 : size;
        if (base[pos] == '[') {
            if (!index.headers.empty()) {
                index.headers.back().bodyEnd = pos;
            }
            index.headers.push_back({CapHeaderName(base + pos, end - pos), end, size});
            index.first.emplace(index.headers.back().name, index.headers.size() - 1);
        }
        pos = end;
    }
}

CapFileBlocks::~CapFileBlocks()
{
    if (m_Fd >= 0) {
        close(m_Fd);
    }
}

bool CapFileBlocks::Open(const std::string& resolvedPath)
{
    m_Fd = open(resolvedPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_Fd < 0) {
        Forget(resolvedPath);
        return false;
    }
    struct stat st {};
    const bool regular = fstat(m_Fd, &st) == 0 && S_ISREG(st.st_mode);
    FileStamp stamp;
    if (regular) {
        stamp = StampOf(st);
        m_pIndex = CachedFor(resolvedPath, stamp);
        if (m_pIndex) {
            return true;
        }
    }
    // Read the whole text once (its size is known), index it and serve this call from it.
    ReadAll(m_Fd, regular ? static_cast<size_t>(st.st_size) : 0, m_strText);
    m_blHaveText = true;
    auto index = std::make_shared<CapBlockIndex>();
    BuildCapBlockIndex(m_strText, *index);
    m_pIndex = index;
    if (regular && m_strText.size() == static_cast<size_t>(st.st_size) && IsSettled(stamp)) {
        Remember(resolvedPath, stamp, m_pIndex);
    }
    return true;
}

std::string CapFileBlocks::Body(size_t i) const
{
    const CapBlockIndex::Header& h = m_pIndex->headers.at(i);
    if (m_blHaveText) {
        return m_strText.substr(h.bodyStart, h.bodyEnd - h.bodyStart);
    }
    std::string body(h.bodyEnd - h.bodyStart, '\0');
    body.resize(ReadSome(m_Fd, &body[0], body.size(), static_cast<off_t>(h.bodyStart)));
    return body;
}
