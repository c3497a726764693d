// The HTTP JSON interface of Advantech I/O modules of the second generation, shared by the
// driver (ADVANTECH_IO_V2) and the digital-input detector: the seed login and the documents.
#pragma once

#include <string>

#include "owexport.h"

namespace Json {
class Value;
}

namespace advantech {

// The module's web page that holds the login seed, and the login form.
OW_EXPORT extern const char* const kSeedPage;
// The login cookie: its name and the length of its value.
OW_EXPORT extern const char* const kCookieName;
OW_EXPORT extern const int kCookieLength;

// The 8-character seed of the page ("" when the page has none).
OW_EXPORT std::string ParseSeed(const std::string& page);
// "/config/index.html?seeddata=<seed>&authdata=<md5 of seed:user:password>": the part after
// "?" is the form body. Holds the password's digest only, never the password.
OW_EXPORT std::string LoginPath(const std::string& seed, const std::string& user, const std::string& password);
// The input state document, and the state of input `index` in it: "Val" of "DIVal" or, for
// analog inputs, the high alarm "HiA" of "AIVal"; a missing member reads as 0.
OW_EXPORT const char* InputDocument(bool blAnalog);
OW_EXPORT int InputState(const Json::Value& doc, int index, bool blAnalog);
// A member of element `index` of the array `array` as an integer (0 when missing or not a
// number).
OW_EXPORT int ArrayMemberInt(const Json::Value& doc, const std::string& array, int index, const std::string& member);

}  // namespace advantech
