// The pack's one place for fixed system paths. Code names a fixed path by its real text
// (for example "/var/packages/Ostwatch/target/device_pack/camera_support") and passes it
// through Resolve(); tests redirect the root so that nothing touches the real folders.
#pragma once

#include <string>

namespace OWPaths {

// The fixed roots of the system.
inline const char* const kPackTarget = "/var/packages/Ostwatch/target";
inline const char* const kTmp = "/tmp";

// Maps a fixed path to where it lives now: unchanged in production; below the redirect root
// (root + path) when a test has set one. Relative paths are returned unchanged.
std::string Resolve(const std::string& fixedPath);

// Helpers for the usual roots.
inline std::string PackTarget() { return Resolve(kPackTarget); }
inline std::string TmpDir() { return Resolve(kTmp); }

// Number of redirect changes so far: a cheap test for "the paths may have moved".
unsigned RedirectGeneration();

// Test hook: every fixed path is re-rooted below `root` (an existing folder); an empty text
// ends the redirect. Returns the previous root.
std::string SetRedirectRoot(const std::string& root);

}  // namespace OWPaths
