// A key=value settings page: read with one GET (the reply's lines "key=value"), written with
// one GET query (or one form POST) of the changed keys, each value encoded once.
//
//   kit::KeyValPage(kGet, kSet)                          // GET kGet; GET kSet?k1=v1&k2=v2
//   kit::KeyValPage(kGet, kSet).AppendKeys()             // GET kGet?k1&k2
//   kit::KeyValPage(kGet, kSet).WriteByPost().ReplyMustHave("OK")
//   kit::KeyValPage(kList, kUpdate).CaseFreeEnds().ReplyFirstLine("OK")
//   kit::KeyValPage(kGet + "Encode", kSet).ReadPrefix("table.").SortKeys()   // reads "table.k", writes k
//   kit::KeyValPage(kCaps, kSet).Fallback(kCaps + "&channel=0")               // the other form of the query
//   kit::KeyValPage(kGet, kSet).WriteName("", "OidTR")          // reads "1.2.10", writes "OidTR1.2.10"
//   kit::KeyValPage(kGet, kSet).WriteName("root.", "")          // reads "root.Image.Fps", writes "Image.Fps"
//   kit::KeyValPage(kGet, kSet).KeyValSep(':')                  // reply lines "key:value"
#pragma once

#include <functional>
#include <string>

#include "deviceapi/kit/parampage.h"
#include "deviceapi/kit/requestoptions.h"

namespace kit {

class KeyValPage : public ParamPage {
public:
    KeyValPage(std::string getPath, std::string setPath) : m_Get(std::move(getPath)), m_Set(std::move(setPath)) {}

    // The read asks for the wanted keys by name: "get.cgi?k1&k2".
    KeyValPage& AppendKeys(bool blOn = true) { m_blAppendKeys = blOn; return *this; }
    // Line separator of the reply ("\n"; a "\r" before it is dropped).
    KeyValPage& LineSep(const std::string& sep) { m_LineSep = sep; return *this; }
    // Separator of key and value in the reply's lines ('='): the first one of a line splits it
    // ("Time:12:30" is key "Time", value "12:30"). The write's query keeps "key=value".
    KeyValPage& KeyValSep(char sep) { m_KvSep = std::string(1, sep); return *this; }
    // A key matches only a whole key of the reply (by default also the end of a longer key:
    // "Fps" finds "root.Image.Fps").
    KeyValPage& ExactKeys(bool blOn = true) { m_blExact = blOn; return *this; }
    // The write posts the query as a form body to the set path.
    KeyValPage& WriteByPost(bool blOn = true) { m_blPost = blOn; return *this; }
    // Characters the camera needs unencoded in values (the capability's url_unencoded_chars).
    KeyValPage& KeepChars(const std::string& chars) { m_Keep = chars; return *this; }
    // The write's reply must hold this text, else the write failed (RET_CAMAPI_RESPONSE_ERROR).
    // A reply whose first line is the camera's "Error" fails the write with or without it.
    KeyValPage& ReplyMustHave(const std::string& text) { m_MustHave = text; return *this; }
    KeyValPage& Options(const RequestOptions& options) { m_Options = options; return *this; }

    // Keys as a camera that ignores case in names lists them: a key matches a reply key that
    // ends with it at a dot (or is it), ignoring case ("network.rtsp.port" finds
    // "root.Network.RTSP.Port"); blanks and quotes around reply keys and values are dropped.
    KeyValPage& CaseFreeEnds(bool blOn = true) { m_blCaseFreeEnds = blOn; return *this; }
    // The write's reply must begin with a line that is exactly this text (a "\r" or blanks at
    // its end dropped), else the write failed (RET_CAMAPI_RESPONSE_ERROR).
    KeyValPage& ReplyFirstLine(const std::string& text) { m_FirstLine = text; return *this; }
    // The write's client settings, when they differ from the read's (Options).
    KeyValPage& WriteOptions(const RequestOptions& options)
    {
        m_WriteOptions = options;
        m_blWriteOptions = true;
        return *this;
    }
    // The reply names every key with this prefix, which the write leaves out ("table."): the
    // read finds prefix + key.
    KeyValPage& ReadPrefix(const std::string& prefix) { m_ReadPrefix = prefix; return *this; }
    // The write names the changed keys in byte order of the keys (not in the order wanted).
    KeyValPage& SortKeys(bool blOn = true) { m_blSortKeys = blOn; return *this; }
    // The write names a key otherwise than the read: the key without a leading `drop` (a key
    // that does not begin with it stays whole), with `add` put before it. The order of the
    // written keys (SortKeys) is that of the keys read.
    KeyValPage& WriteName(const std::string& drop, const std::string& add)
    {
        m_WriteDrop = drop;
        m_WriteAdd = add;
        return *this;
    }
    // The name the write gives a key read as `key`.
    std::string WrittenName(const std::string& key) const;
    // Channel fallback: when the read fails, or its reply lacks a value for one of the keys the
    // read asked for, the other form of the read path (with or without the channel) is read
    // once and answers instead; FellBack() tells whether it did, so that the driver keeps the
    // form that answered.
    KeyValPage& Fallback(const std::string& getPath) { m_Fallback = getPath; return *this; }
    bool FellBack() const { return m_blFellBack; }
    // The page's GET requests go through the driver's own sender, for a camera whose driver
    // picks the transport: ReadBy for the read, WriteBy for the write (the target's query is
    // encoded already); the reply is the body read.
    using Sender = std::function<int(DeviceAPI& api, const std::string& target, std::string& reply)>;
    KeyValPage& ReadBy(Sender sender) { m_ReadBy = std::move(sender); return *this; }
    KeyValPage& WriteBy(Sender sender) { m_WriteBy = std::move(sender); return *this; }

    int Read(DeviceAPI& api, const std::vector<std::string>& keys) override;
    bool Find(const std::string& key, std::string& value) override;
    int Write(DeviceAPI& api, const ChangeList& changes) override;

private:
    int ReadPath(DeviceAPI& api, const std::string& path, const std::vector<std::string>& keys);
    bool LacksValue(const std::vector<std::string>& keys);

    std::string m_Get;
    std::string m_Set;
    bool m_blAppendKeys = false;
    std::string m_LineSep = "\n";
    std::string m_KvSep = "=";
    bool m_blExact = false;
    bool m_blPost = false;
    std::string m_Keep;
    std::string m_MustHave;
    RequestOptions m_Options;
    bool m_blCaseFreeEnds = false;
    std::string m_FirstLine;
    RequestOptions m_WriteOptions;
    bool m_blWriteOptions = false;
    std::string m_ReadPrefix;
    bool m_blSortKeys = false;
    std::string m_WriteDrop;
    std::string m_WriteAdd;
    std::string m_Fallback;
    bool m_blFellBack = false;
    Sender m_ReadBy;
    Sender m_WriteBy;
    std::string m_Reply;
};

// The value of the line of a key=value listing (`kvSep` in place of '=') whose key ends with `key` at a dot (or is it),
// ignoring case, blanks and quotes around keys and values dropped: true, or false with `value`
// untouched.
bool FindCaseFreeEnd(const std::string& listing, const std::string& key, std::string& value, char kvSep = '=');

}  // namespace kit
