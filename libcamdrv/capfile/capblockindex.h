// Index of the blocks of a capability or description file, kept per file for the whole process.
//
// A catalog holds hundreds of model blocks and a recorder loads many of them at start, so a file
// is read once and the position of every block header is kept; a later load reads only the body
// of the block it needs. An index is reused while the file keeps its modification time, size
// and inode; a file modified moments ago is not cached (its time stamp could still repeat for a
// second write), so it is read whole on every use until it has settled.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// Every line whose first character is "[" (each starts a block and ends the one before), in
// file order, with the body that follows it.
struct CapBlockIndex {
    struct Header {
        std::string name;   // the header's name as HeaderName reads it
        size_t bodyStart;   // first byte after the header line
        size_t bodyEnd;     // first byte of the next header line, or the file size
    };
    std::vector<Header> headers;
    // Name -> position in `headers` of the first header of that name.
    std::unordered_map<std::string, size_t> first;

    // Position of the first header named `name`, or headers.size() when there is none.
    size_t Find(const std::string& name) const;

    // Results of block loads kept with the index (valid as long as it is), for small lookup
    // files asked the same question again and again. Keyed by the caller.
    struct KeptLoad {
        bool loaded = false;
        bool checksumSet = false;
        int checksum = 0;
        std::list<std::map<std::string, std::string>> list;
    };
    std::shared_ptr<const KeptLoad> Kept(const std::string& key) const;
    void Keep(const std::string& key, std::shared_ptr<const KeptLoad> load) const;

private:
    mutable std::mutex m_KeptMutex;
    mutable std::map<std::string, std::shared_ptr<const KeptLoad>> m_Kept;
};

// One opened capability file: its index and the bodies of its blocks.
class CapFileBlocks {
public:
    CapFileBlocks() = default;
    ~CapFileBlocks();
    CapFileBlocks(const CapFileBlocks&) = delete;
    CapFileBlocks& operator=(const CapFileBlocks&) = delete;

    // Opens the file at `resolvedPath` (already through the path seam). False when it cannot
    // be opened. A file that cannot be read (a folder) opens as an empty text.
    bool Open(const std::string& resolvedPath);
    const CapBlockIndex& Index() const { return *m_pIndex; }
    // Body of the block whose header is at position `i`; a read error ends it early.
    std::string Body(size_t i) const;

private:
    int m_Fd = -1;
    std::shared_ptr<const CapBlockIndex> m_pIndex;
    std::string m_strText;  // the whole text when it was read for this call
    bool m_blHaveText = false;
};

// Name of a block header line (first character "["): the text after "[" with every "]"
// removed and without its line end. A CR before the LF counts as part of the line end, so
// catalogs saved with CR LF line ends are read like the others.
std::string CapHeaderName(const char* pLine, size_t len);

// Builds the index of a file's text.
void BuildCapBlockIndex(const std::string& text, CapBlockIndex& index);
