#include "owpaths.h"

#include <atomic>
#include <mutex>

namespace OWPaths {
namespace {
std::mutex g_Mutex;
std::string g_Root;
std::atomic<unsigned> g_Generation{0};
}  // namespace

std::string Resolve(const std::string& fixedPath)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (g_Root.empty() || fixedPath.empty() || fixedPath[0] != '/') {
        return fixedPath;
    }
    return g_Root + fixedPath;
}

unsigned RedirectGeneration() { return g_Generation.load(std::memory_order_acquire); }

std::string SetRedirectRoot(const std::string& root)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    std::string prev = g_Root;
    g_Root = root;
    while (g_Root.size() > 1 && g_Root.back() == '/') {
        g_Root.pop_back();
    }
    g_Generation.fetch_add(1, std::memory_order_acq_rel);
    return prev;
}

}  // namespace OWPaths
