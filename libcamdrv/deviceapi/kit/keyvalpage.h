// A key=value settings page: read with one GET (the reply's lines "key=value"), written with
// one GET query (or one form POST) of the changed keys, each value encoded once.
//
//   kit::KeyValPage(kGet, kSet)                          // GET kGet; GET kSet?k1=v1&k2=v2
//   kit::KeyValPage(kGet, kSet).AppendKeys()             // GET kGet?k1&k2
//   kit::KeyValPage(kGet, kSet).WriteByPost().ReplyMustHave("OK")
#pragma once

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

    int Read(DeviceAPI& api, const std::vector<std::string>& keys) override;
    bool Find(const std::string& key, std::string& value) override;
    int Write(DeviceAPI& api, const ChangeList& changes) override;

private:
    std::string m_Get;
    std::string m_Set;
    bool m_blAppendKeys = false;
    std::string m_LineSep = "\n";
    bool m_blExact = false;
    bool m_blPost = false;
    std::string m_Keep;
    std::string m_MustHave;
    RequestOptions m_Options;
    std::string m_Reply;
};

}  // namespace kit
