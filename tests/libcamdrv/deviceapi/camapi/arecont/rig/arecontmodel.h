// An Arecont camera on the fake device: plain keys behind "get"/"set" (with the channel number
// on multi-channel devices: "get2", "set2"), dotted keys behind "cgi-bin/get.cgi" (a JSON object
// whose members are [type, value]) and "cgi-bin/set.cgi".
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "fakedevice.h"

namespace owtest {

class ArecontModel {
public:
    explicit ArecontModel(FakeDevice& dev);

    // "KEY=value" lines; a key with a dot is a dotted key. "#" starts a note.
    void Load(const std::string& text);
    void Set(const std::string& key, const std::string& value);
    std::string Get(const std::string& key) const;
    // Path and query of every write, in order ("set?k=v").
    std::vector<std::string> Writes() const;
    void FailReads(int status);

private:
    FakeReply OnRequest(const FakeRequest& req);

    mutable std::mutex m_Mutex;
    std::map<std::string, std::string> m_Params;
    std::vector<std::string> m_Writes;
    int m_ReadFail = 0;
};

}  // namespace owtest
