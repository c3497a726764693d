// A fresh temporary folder for one test, removed with everything in it at the end. With
// `redirectPaths` the pack's fixed system paths are re-rooted into it for its lifetime, so
// "/tmp" and "/var/packages/Ostwatch/target/..." of the product land below Path().
#pragma once

#include <string>

namespace owtest {

class TempDir {
public:
    explicit TempDir(bool redirectPaths = true);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_Path; }
    // Where a fixed system path lands under the redirect.
    std::string Under(const std::string& fixedPath) const { return m_Path + fixedPath; }
    // Writes a file (creating its folders) at a path relative to Path() or a fixed path.
    void WriteFile(const std::string& path, const std::string& content) const;
    std::string ReadFile(const std::string& path) const;
    bool Exists(const std::string& path) const;

private:
    std::string Full(const std::string& path) const;
    std::string m_Path;
    std::string m_PrevRoot;
    bool m_Redirect;
};

}  // namespace owtest
