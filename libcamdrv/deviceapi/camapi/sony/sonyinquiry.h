// The requests every Sony generation rests on: inquiries of a settings group
// ("/command/inquiry.cgi?inq=<group>", a reply of name=value pairs joined by "&" within lines),
// the command pages that write them ("/command/<page>.cgi?name=value&..."), and the inquiry
// group as a settings page for kit::ParamEdit.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "deviceapi/deviceapi.h"

namespace kit {
class ParamPage;
}

namespace sony {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The value of a name in an inquiry reply (pairs split at "&" and at line ends, a "\r" dropped,
// blanks and quotes around names and values dropped; the name must be the whole name): true, or
// false with `value` untouched.
bool FindReplyValue(const std::string& reply, const std::string& name, std::string& value);

// GET of the inquiry of a group (10 s and 8192 bytes of reply unless given); the request's result.
int Inquire(DeviceAPI& api, const std::string& group, std::string& reply, int timeout = 10, int replyBytes = 8192);
// One value of a group: the request's result, or RET_CAMAPI_KEY_NOT_FOUND when the reply lacks it.
int GetValue(DeviceAPI& api, const std::string& group, const std::string& name, std::string& value);
// GET of a command page with the pairs in the given order (values encoded once, "," and the
// characters of `keep` left as they are); a missing or unexpected reply counts as accepted (0).
int Command(DeviceAPI& api, const std::string& page, const Pairs& pairs, const std::string& keep = "");

// Every name of `values` from one inquiry of `group` (8 for the first name missing; the ones
// before it hold their values).
int ReadValues(DeviceAPI& api, const std::string& group, std::map<std::string, std::string>& values,
               int timeout = 10, int replyBytes = 8192);
// Every name of `values` to the command page in byte order of the names, changed or not (the
// generations that take a group written whole).
int WriteValues(DeviceAPI& api, const std::string& page, const std::map<std::string, std::string>& values);

// The inquiry group as a settings page: read once, written through the command page with the
// changed names in byte order of the names.
// `keep`: characters the command page takes unencoded besides "," ("<>" of "<datetime>").
std::unique_ptr<kit::ParamPage> InquiryPage(const std::string& group, const std::string& page, int timeout = 10,
                                            int replyBytes = 8192, const std::string& keep = "");

}  // namespace sony
