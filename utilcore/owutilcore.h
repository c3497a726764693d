// Core utilities shared by libnetlink and libcamdrv: text editing and splitting, numbers,
// key=value search, JSON parsing, Base64 and MD5, time differences.
//
// Everything here is internal (hidden in both libraries). libnetlink uses these directly
// (see libnetlink/utils.h); libcamdrv exports its own names that forward here (dputils.h).
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

namespace OWUtilCore {

// ---- text ----

// Pieces of `text` between runs of characters of `seps` (each character a separator); no
// empty pieces. Empty text or empty set gives no pieces.
std::vector<std::string> SplitBySet(const std::string& text, const std::string& seps);
std::vector<int> String2IntVector(const std::string& text, const std::string& seps);

std::string Trim(std::string text, const char* chars);
int StripStr(std::string& text);
int ReplaceSubstr(std::string& text, const std::string& from, const std::string& to);
void StringEraseCharacter(std::string& text, char ch);
char* Strncpy(char* dst, const char* src, unsigned size);
char* Strncpy(char* dst, const std::string& src, unsigned size);

// ---- numbers ----

std::string itos(long long value);
int StringHex2Decimal(const char* text, int count);

// ---- key=value search ----

// Searches `text` line by line (lines separated by the whole string `lineSep`) for the first
// line whose key part matches `key`. The line is split at the first (or, with `lastSep`, the
// last) character of `kvSeps`. 0 and `value` set on a match, -1 otherwise (value untouched).
// A null `kvSeps` or `lineSep` gives -1; an empty `lineSep` makes the whole text one line.
int FindKeyVal(const std::string& text, const std::string& key, std::string& value,
               const char* kvSeps, const char* lineSep, bool exact, bool lastSep = false);

// ---- JSON ----

// -1 when the text is not JSON; with `checkSuccess`, -2 unless the value is an object whose
// member "success" converts to true; otherwise 0.
int JsonParse(const std::string& text, Json::Value& value, bool checkSuccess,
              bool collectComments);

// ---- encodings and digests ----

std::string Base64Encode(const unsigned char* data, size_t length, bool urlSafe);
// Decodes into `out` (room for 3 bytes per 4 characters); stops at the end, at the first '='
// and at the first character outside the alphabet. Returns the number of bytes written.
int Base64Decode(const std::string& text, unsigned char* out, bool urlSafe);
// Lower-case hexadecimal text of `length` bytes ("%02x" each).
std::string HexString(const unsigned char* data, size_t length);
std::string GetMd5String(const std::string& text);

// ---- time ----

double GetTimeDiff(int64_t end, int64_t start);

}  // namespace OWUtilCore
