// Driver utilities of libcamdrv: text and list conversions, key=value search, JSON access,
// encodings and digests, AES and RSA, resolution and media names, times and vendor time zones.
// Free functions without state; each runs on the caller's thread.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "owexport.h"

// ---------------------------------------------------------------------------------------------
// Text and list conversions
// ---------------------------------------------------------------------------------------------

// Splitters over a set of separator characters: runs of separators cut, no empty pieces.
OW_EXPORT std::list<std::string> String2StrList(const std::string& text, const std::string& seps);
OW_EXPORT std::set<std::string> String2StrSet(const std::string& text, const std::string& seps);
OW_EXPORT std::list<int> String2IntList(const std::string& text, const std::string& seps);
OW_EXPORT std::vector<int> String2IntVector(const std::string& text, const std::string& seps);
// Splits at every occurrence of the whole separator string, keeping empty fields.
OW_EXPORT std::vector<std::string> String2StrVector(const std::string& text, const std::string& sep);
// (before, after) the first occurrence of `sep`; both empty when it does not occur.
OW_EXPORT std::pair<std::string, std::string> String2StrPair(const std::string& text,
                                                             const std::string& sep);
// "1,3,5-8" -> 1, 3, 5, 6, 7, 8.
OW_EXPORT std::list<int> ParseStrNumber(const std::string& text);
// The prefix before the first character that belongs to `chars`.
OW_EXPORT std::string GetFirstSubStr(const std::string& text, const std::string& chars);

OW_EXPORT std::string StrList2String(const std::list<std::string>& list, std::string sep);
OW_EXPORT std::string StrVector2String(const std::vector<std::string>& vec, const std::string& sep);
// The exported form takes the list by plain reference (callers outside link it by that name);
// the const form serves temporaries.
OW_EXPORT std::string IntList2String(std::list<int>& list, std::string sep);
OW_EXPORT std::string IntList2String(const std::list<int>& list, std::string sep);

// The elements of [first, last) joined with `sep` (numbers in decimal); one form takes the
// separator by plain reference, one by const reference. libcamdrv exports the instances for
// ranges of std::vector<std::string> (plain reference) and of std::vector<int> (const
// reference), and IsValueInVector for std::string; other instances stay in the caller.
namespace dputils_detail {
template <typename Iter>
std::string JoinRange(Iter first, Iter last, const std::string& sep)
{
    std::ostringstream out;
    for (Iter it = first; it != last; ++it) {
        if (it != first) {
            out << sep;
        }
        out << *it;
    }
    return out.str();
}
}  // namespace dputils_detail

template <typename Iter>
std::string Iter2String(Iter first, Iter last, std::string& sep)
{
    return dputils_detail::JoinRange(first, last, sep);
}

template <typename Iter>
std::string Iter2String(Iter first, Iter last, const std::string& sep)
{
    return dputils_detail::JoinRange(first, last, sep);
}

template <typename T>
bool IsValueInVector(const std::vector<T>& vec, T value)
{
    for (const T& element : vec) {
        if (element == value) {
            return true;
        }
    }
    return false;
}

namespace dputils_detail {
using StrVecIter = std::vector<std::string>::iterator;
using StrVecConstIter = std::vector<std::string>::const_iterator;
using IntVecIter = std::vector<int>::iterator;
using IntVecConstIter = std::vector<int>::const_iterator;
}  // namespace dputils_detail
extern template OW_EXPORT std::string Iter2String(dputils_detail::StrVecIter,
                                                  dputils_detail::StrVecIter, std::string&);
extern template OW_EXPORT std::string Iter2String(dputils_detail::StrVecConstIter,
                                                  dputils_detail::StrVecConstIter, std::string&);
extern template OW_EXPORT std::string Iter2String(dputils_detail::IntVecIter,
                                                  dputils_detail::IntVecIter, const std::string&);
extern template OW_EXPORT std::string Iter2String(dputils_detail::IntVecConstIter,
                                                  dputils_detail::IntVecConstIter,
                                                  const std::string&);
extern template OW_EXPORT bool IsValueInVector<std::string>(const std::vector<std::string>& vec,
                                                             std::string value);

OW_EXPORT bool FindSubStrInList(const std::list<std::string>& list, const std::string& sub);
OW_EXPORT std::string Trim(std::string text, const char* chars);
OW_EXPORT int StripStr(std::string& text);
OW_EXPORT int ReplaceSubstr(std::string& text, const std::string& from, const std::string& to);
OW_EXPORT void StringEraseCharacter(std::string& text, char ch);
OW_EXPORT std::string& StringToUpperCase(std::string& text);
OW_EXPORT std::string& StringToLowerCase(std::string& text);
OW_EXPORT char* Strncpy(char* dst, const char* src, unsigned size);
OW_EXPORT char* Strncpy(char* dst, const std::string& src, unsigned size);
OW_EXPORT int FindNearestValInIntVec(const std::vector<int>& vec, int value);

OW_EXPORT std::string itos(long long value);
OW_EXPORT std::string ftos(double value);
OW_EXPORT std::string Dec2HexString(int value);
OW_EXPORT int StringHex2Decimal(const char* text, int count);
OW_EXPORT std::string Bool2String(bool value, bool words);
OW_EXPORT bool String2Bool(std::string text, bool def);

// Byte order of the audio framings (32 and 16 bits). The 32-bit forms take an unsigned long as
// callers outside the library link them; only its low 32 bits count (also where long is wider).
OW_EXPORT unsigned long ULToLittleEndian(unsigned long value);
OW_EXPORT uint16_t USToLittleEndian(uint16_t value);
OW_EXPORT void CopyULtoBuf(char* buf, unsigned long value);
OW_EXPORT void CopyUStoBuf(char* buf, uint16_t value);

OW_EXPORT void convertToMarkdownTable(const std::vector<std::vector<std::string>>& rows,
                                      std::string& out);

// ---------------------------------------------------------------------------------------------
// Key=value search
// ---------------------------------------------------------------------------------------------

// First line (lines split by the whole `lineSep`) whose key part (before the first character of
// `kvSeps`) matches `key`: 0 and `value` set, else -1 with `value` untouched.
OW_EXPORT int FindKeyVal(const std::string& text, const std::string& key, std::string& value,
                         const char* kvSeps = "=", const char* lineSep = "\n", bool exact = false);
// The same, split at the last character of `kvSeps`.
OW_EXPORT int FindKeyValByLastSep(std::string text, std::string key, std::string& value,
                                  const char* kvSeps = "=", const char* lineSep = "\n",
                                  bool exact = false);
// Fills every key of `keys` (separator "="), an empty value for a key not found.
OW_EXPORT void FillKeyVal(const std::string& text, std::map<std::string, std::string>& keys,
                          const char* lineSep);

// ---------------------------------------------------------------------------------------------
// JSON
// ---------------------------------------------------------------------------------------------

// 0, -1 (not JSON) or, with `checkSuccess`, -2 (no true "success" member).
OW_EXPORT int JsonParse(std::string& text, Json::Value& value, bool checkSuccess = false,
                        bool collectComments = true);
// Compact one-line text followed by a line feed. Exported with a plain reference, as callers
// outside the library link it; the const form serves const values and temporaries.
OW_EXPORT std::string JsonWrite(Json::Value& value);
OW_EXPORT std::string JsonWrite(const Json::Value& value);
OW_EXPORT Json::Value ArrayFormatData(const Json::Value& value);
// The value at a dotted path with array indexes ("a.b[2].c"); test `missing` before use.
OW_EXPORT Json::Value& GetJsonValueByPath(Json::Value& root, const std::string& path, bool& missing,
                                          bool create = false);
OW_EXPORT bool GetJsonValueByPath(Json::Value& root, const std::string& path, std::string& out,
                                  bool create = false);
OW_EXPORT bool CheckJsonValueByPath(Json::Value& root, const std::string& path);
// 0 when the value at `path` is one of `options`, 1 when it was set.
OW_EXPORT int FillJsonValueByOptions(Json::Value& root, const std::string& path,
                                     Json::Value& options, const Json::Value& def);

// ---------------------------------------------------------------------------------------------
// Encodings and digests
// ---------------------------------------------------------------------------------------------

struct SHA1_CTX {
    uint32_t state[5];
    uint32_t count[2];  // length in bits, low word first
    unsigned char buffer[64];
};

struct WSSE_USERNAME {
    std::string strUsername;
    std::string strPasswordDigest;
    std::string strNonce;
    std::string strCreated;
};

// Base64 of a NUL-terminated text in a malloc'd buffer (caller frees); null on failure.
OW_EXPORT char* HttpBase64Encode(const char* text, bool urlSafe);
OW_EXPORT std::string HttpBase64EncodeUnsigned(const unsigned char* data, unsigned length,
                                               bool urlSafe);
// Needs room for 3 bytes per 4 characters; returns the number of bytes written.
OW_EXPORT int Base64Decode(const std::string& text, unsigned char* out, bool urlSafe = false);

OW_EXPORT void SHA1Init(SHA1_CTX* ctx);
OW_EXPORT void SHA1Update(SHA1_CTX* ctx, const unsigned char* data, unsigned length);
OW_EXPORT void SHA1Final(unsigned char digest[20], SHA1_CTX* ctx);
OW_EXPORT void SHA1Transform(uint32_t state[5], const unsigned char block[64]);

OW_EXPORT std::string GetMd5String(const std::string& text);
OW_EXPORT std::string GetHMacstr(const std::string& key, const std::string& data);
OW_EXPORT WSSE_USERNAME GenWSSEUsernameToken(std::string user, std::string password);

// ---------------------------------------------------------------------------------------------
// AES and RSA
// ---------------------------------------------------------------------------------------------

// AES-256-CBC under a key derived from the pass phrase and the 8-byte salt; Base64 text.
OW_EXPORT std::string EncryptAESstr(const std::string& text, unsigned char* salt,
                                    const char* passPhrase);
OW_EXPORT std::string DecryptAESstr(const std::string& text, unsigned char* salt,
                                    const char* passPhrase);
// PKCS#1 v1.5 with a PEM public key; Base64 into `out`. 0 or -1.
OW_EXPORT int EncryptRSA(const std::string& publicKeyPem, const std::string& text,
                         std::string& out);

// ---------------------------------------------------------------------------------------------
// Resolution and media names
// ---------------------------------------------------------------------------------------------

OW_EXPORT std::string TextReso2Reso(const std::string& name);
OW_EXPORT int ResoCmp(const std::string& a, const std::string& b);
OW_EXPORT int GetVideoType(std::string name);
OW_EXPORT std::string GetVideoType(int type);
OW_EXPORT std::string VdoType2Str(int type);
OW_EXPORT int GetAudioType(std::string name);
OW_EXPORT std::string GetAudioType(int type);
OW_EXPORT int GetStreamingType(std::string name);
OW_EXPORT std::string GetStreamingType(int type);
OW_EXPORT std::string GetFpsFullList(const std::string& fpsText);
OW_EXPORT void AddResoFpsPairToMap(const std::string& key, const std::string& fpsText,
                                   std::map<std::string, std::string>& map, bool keepPrefix);

// ---------------------------------------------------------------------------------------------
// Times and vendor time zones (times are seconds since the epoch, UTC)
// ---------------------------------------------------------------------------------------------

enum TIME_ZONE_TYPE : int {
    TZ_TYPE_DLINK_NIPCA = 0,
    TZ_TYPE_DAHUA = 1,
    TZ_TYPE_GEOVISION = 2,
    TZ_TYPE_VIVOTEK = 3,
    TZ_TYPE_SUNELL = 4,
    TZ_TYPE_SAMSUNG = 5,
    TZ_TYPE_VDI = 6,
};

// These take and give seconds as `long`, the type callers outside the library link them with.
// On the 32-bit target `long` ends in January 2038: the arithmetic inside runs on 64 bits (a
// difference never overflows), and a zone-shifted time beyond the range of `long` is held at
// its limit instead of wrapping around.
OW_EXPORT double GetTimeDiff(long end, long start);
// (seconds, microseconds), truncating like C's division.
OW_EXPORT std::pair<int64_t, int64_t> USecToSec(long long usec);
OW_EXPORT std::string GetISO8601TimeText(long t);
// gmtime of `t` formatted with `format`; "" when the result exceeds 31 characters.
OW_EXPORT std::string GetStrfTime(const char* format, long t);
// `t` plus the vendor zone's standard offset (0 for an unknown index; unchanged for a bad type).
OW_EXPORT long GetTimeByTimeZone(TIME_ZONE_TYPE type, int index, long t);

// ---------------------------------------------------------------------------------------------
// Host address and capability-list functions
// ---------------------------------------------------------------------------------------------

#include "host/dputils_host.h"
