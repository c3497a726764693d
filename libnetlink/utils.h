// libnetlink's own helper module: string, number, time, encoding and I/O functions used by the
// sockets, the HTTP client and the WebSocket client. Internal to the library (hidden).
//
// The copies of the driver utilities are the one implementation of utilcore/ (the same code
// libcamdrv exports under these names); do not include this header together with libcamdrv's
// dputils.h in one source.
#pragma once

#include <cstdint>
#include <string>

#include "owutilcore.h"

using OWUtilCore::GetMd5String;
using OWUtilCore::GetTimeDiff;
using OWUtilCore::itos;
using OWUtilCore::ReplaceSubstr;
using OWUtilCore::String2IntVector;
using OWUtilCore::StringEraseCharacter;
using OWUtilCore::StringHex2Decimal;
using OWUtilCore::StripStr;
using OWUtilCore::Strncpy;
using OWUtilCore::Trim;

// FindKeyVal as libcamdrv's (a null key-separator set or line separator gives -1).
inline int FindKeyVal(const std::string& text, const std::string& key, std::string& value,
                      const char* kvSeps = "=", const char* lineSep = "\n", bool exact = false)
{
    return OWUtilCore::FindKeyVal(text, key, value, kvSeps, lineSep, exact);
}

inline int JsonParse(const std::string& text, Json::Value& value, bool checkSuccess = false,
                     bool collectComments = true)
{
    return OWUtilCore::JsonParse(text, value, checkSuccess, collectComments);
}

// UTC time of `usec` microseconds since the epoch as "%Y%m%dT%H%M%S" + ".mmmZ".
std::string GetISO8601MsTimeText(int64_t usec);
// The text behind the last '/' or '\\'; the whole path when it holds neither.
std::string GetFileBaseName(const std::string& path);
// Base64 (standard alphabet) of a NUL-terminated text in a malloc'd, NUL-terminated buffer of
// (length + 2) / 3 * 4 + 1 bytes; the caller frees it. Null when `text` is null or memory short.
char* HttpBase64Encode(const char* text);
// The 16 bytes of an MD5 digest as 32 lower-case hexadecimal characters ("" for null).
std::string DigestToHexString(const unsigned char* digest);
// Writes the whole buffer to `fd`, waiting 10 ms and retrying on EAGAIN/EINTR; returns the
// number of bytes written (never negative).
int WriteFd(int fd, const void* buf, int len);
