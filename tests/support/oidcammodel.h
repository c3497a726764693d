// An IQEYE camera of the fake device kit: its settings are object identifiers ("1.2.10") with
// text values in a table, read with "/get.oid?2.4&<oid>&..." (the answer lists "2.4", the
// model, then each identifier asked for that the camera holds, one "oid=value" line each) and
// changed with "/set.oid?OidTR<oid>=<value>&..." ("OidSB1.17.2.6=<mode>" switches the sensor
// mode, kept as identifier 1.17.2.6). "/accessset.html" and the snapshot "/now.jpg" answer too.
//
//   owtest::OidCamModel cam(rig.Fixture("iqeye/gen5.oid"));
//   cam.Mount(rig.dev);
//   EXPECT_EQ("h264", cam.Value("1.17.2.19.1.1"));
//   EXPECT_EQ(0, cam.Sets());
#pragma once

#include <map>
#include <mutex>
#include <string>

namespace owtest {

class FakeDevice;

class OidCamModel {
public:
    // `table`: lines "oid=value" (a "#" line is a comment; "2.4" is the model name).
    explicit OidCamModel(const std::string& table);

    // Routes of the camera on the device.
    void Mount(FakeDevice& dev);

    std::string Value(const std::string& oid) const;
    bool Has(const std::string& oid) const;
    void Set(const std::string& oid, const std::string& value);
    void Remove(const std::string& oid);
    // The set requests the camera took, and the identifiers they changed to another value.
    int Sets() const;
    int Changes() const;
    // The status of the replies to sets (200; another status still applies the set, as a
    // camera that answers oddly after taking the change).
    void SetReplyStatus(int status);

    // The answer to a read of the identifiers; the change of a set query.
    std::string Answer(const std::string& query) const;
    void Apply(const std::string& query);

private:
    mutable std::mutex m_Mutex;
    std::map<std::string, std::string> m_Oids;
    int m_Sets = 0;
    int m_Changes = 0;
    int m_SetStatus = 200;
};

}  // namespace owtest
