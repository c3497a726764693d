#include "tempdir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "owpaths.h"

namespace fs = std::filesystem;

namespace owtest {

TempDir::TempDir(bool redirectPaths) : m_Redirect(redirectPaths)
{
    // The test's own temporary folder comes from the real /tmp (or TMPDIR) of the machine.
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/owtest.XXXXXX";
    if (!mkdtemp(&templ[0])) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_Path = templ;
    fs::create_directories(m_Path + "/tmp");
    if (m_Redirect) {
        m_PrevRoot = OWPaths::SetRedirectRoot(m_Path);
    }
}

TempDir::~TempDir()
{
    if (m_Redirect) {
        OWPaths::SetRedirectRoot(m_PrevRoot);
    }
    std::error_code ec;
    fs::remove_all(m_Path, ec);
}

std::string TempDir::Full(const std::string& path) const
{
    if (!path.empty() && path[0] == '/' && path.compare(0, m_Path.size(), m_Path) != 0) {
        return m_Path + path;
    }
    if (!path.empty() && path[0] == '/') {
        return path;
    }
    return m_Path + "/" + path;
}

void TempDir::WriteFile(const std::string& path, const std::string& content) const
{
    const std::string full = Full(path);
    fs::create_directories(fs::path(full).parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) {
        throw std::runtime_error("cannot write " + full);
    }
}

std::string TempDir::ReadFile(const std::string& path) const
{
    std::ifstream in(Full(path), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool TempDir::Exists(const std::string& path) const { return fs::exists(Full(path)); }

}  // namespace owtest
