#include "vbasefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kBlanks = " \t\r\n";

std::string Trim(const std::string& s)
{
    const size_t b = s.find_first_not_of(kBlanks);
    if (b == std::string::npos) {
        return "";
    }
    return s.substr(b, s.find_last_not_of(kBlanks) - b + 1);
}

// The file split into lines, each with its line end (the last one may have none).
bool ReadLines(const char* path, std::vector<std::string>& lines)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    if (in.bad()) {
        return false;
    }
    const std::string text = all.str();
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return true;
}

bool IsHeader(const std::string& line) { return !line.empty() && (line[0] == '[' || line[0] == '{'); }

// The key of a key line; false for headers and lines without "=".
bool LineKey(const std::string& line, std::string& key)
{
    if (IsHeader(line)) {
        return false;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
        return false;
    }
    key = Trim(line.substr(0, eq));
    return true;
}

int FindKey(const std::vector<std::string>& lines, const std::string& key)
{
    std::string k;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (LineKey(lines[i], k) && k == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Where a new key goes: after the last line of the basic-settings block.
size_t InsertPosition(const std::vector<std::string>& lines)
{
    size_t start = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string name = Trim(lines[i]);
        if (name == "{BasicSettings}" || name == "{}") {
            start = i + 1;
            break;
        }
    }
    if (start == lines.size()) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!lines[i].empty() && lines[i][0] == '[') {
                start = i + 1;
                break;
            }
        }
    }
    size_t end = start;
    while (end < lines.size() && !IsHeader(lines[end])) {
        ++end;
    }
    // Blank lines that close the block stay after the new line.
    while (end > start && Trim(lines[end - 1]).empty()) {
        --end;
    }
    return end;
}

// Writes the lines beside the file and renames them over it, the old file's mode, owner and
// group kept.
int ReplaceText(const char* path, const std::string& text);

int Replace(const char* path, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines) {
        text += l;
    }
    return ReplaceText(path, text);
}

int ReplaceText(const char* path, const std::string& text)
{
    struct stat st;
    if (lstat(path, &st) != 0 || !S_ISREG(st.st_mode)) {
        return -1;
    }
    std::string tmp = std::string(path) + ".XXXXXX";
    std::vector<char> name(tmp.begin(), tmp.end());
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    bool ok = fchmod(fd, st.st_mode & 07777) == 0;
    if (ok && fchown(fd, st.st_uid, st.st_gid) != 0) {
        // Only the owner itself or a privileged process can give a file away; the same owner
        // needs no change.
        ok = (st.st_uid == geteuid() && st.st_gid == getegid());
    }
    size_t done = 0;
    while (ok && done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        done += ok ? static_cast<size_t>(n) : 0;
    }
    ok = ok && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    if (!ok || rename(name.data(), path) != 0) {
        unlink(name.data());
        return -1;
    }
    return 0;
}

bool OneLine(const char* s) { return std::strpbrk(s, "\r\n") == nullptr; }

}  // namespace

int VBASEFileGetKeyValue(const char* path, const char* key, char* value, int size, int)
{
    std::vector<std::string> lines;
    if (!path || !key || !value || size < 1 || !ReadLines(path, lines)) {
        return -1;
    }
    const int at = FindKey(lines, key);
    if (at < 0) {
        return 0;
    }
    const std::string& line = lines[static_cast<size_t>(at)];
    const std::string v = Trim(line.substr(line.find('=') + 1));
    const size_t n = std::min(v.size(), static_cast<size_t>(size - 1));
    std::memcpy(value, v.data(), n);
    value[n] = '\0';
    return static_cast<int>(n) + 1;
}

int VBASEFileSetKeyValue(const char* path, const char* key, const char* value, const char* lineFormat)
{
    std::vector<std::string> lines;
    if (!path || !key || !value || !*key || !OneLine(key) || !OneLine(value) || !ReadLines(path, lines)) {
        return -1;
    }
    const int at = FindKey(lines, key);
    if (at >= 0) {
        std::string& line = lines[static_cast<size_t>(at)];
        const size_t eq = line.find('=');
        size_t begin = eq + 1;
        while (begin < line.size() && (line[begin] == ' ' || line[begin] == '\t')) {
            ++begin;
        }
        size_t end = line.size();
        if (end > begin && line[end - 1] == '\n') {
            --end;
        }
        while (end > begin && std::strchr(kBlanks, line[end - 1])) {
            --end;
        }
        line.replace(begin, end - begin, value);
    } else {
        if (!lineFormat) {
            return -1;
        }
        const int n = std::snprintf(nullptr, 0, lineFormat, key, value);
        if (n < 0) {
            return -1;
        }
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::snprintf(buf.data(), buf.size(), lineFormat, key, value);
        const size_t pos = InsertPosition(lines);
        // The line before the new one must end, or the two would run together.
        if (pos > 0 && lines[pos - 1].back() != '\n') {
            lines[pos - 1] += '\n';
        }
        lines.insert(lines.begin() + static_cast<long>(pos), std::string(buf.data(), static_cast<size_t>(n)));
    }
    return Replace(path, lines);
}

int VBASEFileRemoveKey(const char* path, const char* key)
{
    std::vector<std::string> lines;
    if (!path || !key || !ReadLines(path, lines)) {
        return -1;
    }
    const int at = FindKey(lines, key);
    if (at < 0) {
        return 0;
    }
    lines.erase(lines.begin() + at);
    return Replace(path, lines);
}

int VBASEFileReplaceContent(const char* path, const char* data, unsigned long size)
{
    if (!path || (!data && size > 0)) {
        return -1;
    }
    return ReplaceText(path, std::string(data ? data : "", size));
}
