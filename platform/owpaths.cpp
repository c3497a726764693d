#include "owpaths.h"

#include <mutex>

namespace OWPaths {
namespace {
std::mutex g_Mutex;
std::string g_Root;
}  // namespace

std::string Resolve(const std::string& fixedPath)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (g_Root.empty() || fixedPath.empty() || fixedPath[0] != '/') {
        return fixedPath;
    }
    return g_Root + fixedPath;
}

std::string SetRedirectRoot(const std::string& root)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    std::string prev = g_Root;
    g_Root = root;
    while (g_Root.size() > 1 && g_Root.back() == '/') {
        g_Root.pop_back();
    }
    return prev;
}

}  // namespace OWPaths
