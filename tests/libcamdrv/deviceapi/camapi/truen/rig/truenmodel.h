// A Truen camera on the fake device: "/httpapi/ReadParam" answers the asked keys ("KEY=0" per
// key) or a whole page, "/httpapi/WriteParam" changes the keys it names, and the PTZ, input
// and output paths answer from the same parameters.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "fakedevice.h"

namespace owtest {

class TruenModel {
public:
    explicit TruenModel(FakeDevice& dev);

    // Parameter lines "KEY=value"; "#" starts a note.
    void Load(const std::string& text);
    void Set(const std::string& key, const std::string& value);
    std::string Get(const std::string& key) const;
    bool Has(const std::string& key) const;
    // The query strings of the writes, in order.
    std::vector<std::string> Writes() const;
    // The query strings of the PTZ commands, in order.
    std::vector<std::string> Commands() const;
    // Read replies fail with this status from now on (0: answer).
    void FailReads(int status);
    void FailWrites(int status);

private:
    FakeReply OnRead(const FakeRequest& req);
    FakeReply OnWrite(const FakeRequest& req);
    FakeReply OnPtz(const FakeRequest& req);

    mutable std::mutex m_Mutex;
    std::map<std::string, std::string> m_Params;
    std::vector<std::string> m_Writes;
    std::vector<std::string> m_Commands;
    int m_ReadFail = 0;
    int m_WriteFail = 0;
};

}  // namespace owtest
