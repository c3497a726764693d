// The change set of a JSON settings resource for cameras that merge what they are sent: an
// "out" object that holds only the members whose wanted values differ from the camera's
// current ones. It starts as a null value and grows objects as paths are written into it.
//
//   Json::Value out;
//   bool changed = kit::SetJsonIfUnequal(current, out, ".0.fps", 25);
//   changed |= kit::CopyJsonIfUnequal(current, wanted, out, ".0.codec");
//   if (changed) { ... PUT out ... }
#pragma once

#include <string>

namespace Json {
class Value;
}

namespace kit {

// 1 when `value` was written at `path` into `out` (the path created): the path is missing from
// `current` or holds another value; 0, `out` untouched, when `current` holds `value` there.
int SetJsonIfUnequal(const Json::Value& current, Json::Value& out, const std::string& path, const Json::Value& value);
// SetJsonIfUnequal with the value at `path` in `source`; 0 when `source` lacks the path.
int CopyJsonIfUnequal(const Json::Value& current, const Json::Value& source, Json::Value& out,
                      const std::string& path);

}  // namespace kit
