// A 2N IP intercom's HTTP interface on a fake device (mostly the fake device of an
// OnvifCameraModel, Soap().Device(), so that the ONVIF services answer on the same port):
// the configuration document "/api/config" served by GET and replaced whole by a multipart PUT
// whose form field "blob-cfg" holds the new document, the switched output "output1" and the
// relay "relay1" ("/api/io/ctrl?port=...&action=on|off", states as JSON at "/api/io/status"),
// and "/api/system/restart". Every route sits behind Digest for the given account.
//
//   owtest::OnvifCameraModel cam;
//   owtest::Intercom2NModel intercom(cam.Soap().Device(), "admin", "secret");
//   EXPECT_EQ("554", intercom.Value("DeviceDatabase/RtspServer/Port"));
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "fakedevice.h"

namespace owtest {

class Intercom2NModel {
public:
    // The document starts as the fixture "2n/config.xml" unless `config` is given.
    Intercom2NModel(FakeDevice& dev, const std::string& user, const std::string& password,
                    const std::string& config = "");

    // The document as it stands.
    std::string Config() const;
    void SetConfig(const std::string& xml);
    // The text of the element at the absolute key ("DeviceDatabase/RtspServer/Port"); "" when
    // absent. Count of elements at the key (0 when absent).
    std::string Value(const std::string& key) const;
    int Count(const std::string& key) const;
    // Sets the element's text (the element must exist).
    void SetValue(const std::string& key, const std::string& value);

    // "0" or "1" of "output1" and "relay1".
    std::string PortState(const std::string& port) const;
    // The documents the PUTs carried, in order; the restarts asked for.
    std::vector<std::string> Puts() const;
    int Restarts() const;

private:
    FakeReply OnPut(const FakeRequest& r);
    FakeReply OnCtrl(const FakeRequest& r);
    FakeReply OnStatus() const;

    mutable std::mutex m_Mutex;
    std::string m_Config;
    std::map<std::string, std::string> m_Ports{{"output1", "0"}, {"relay1", "0"}};
    std::vector<std::string> m_Puts;
    int m_Restarts = 0;
};

}  // namespace owtest
