// The JVC camera of the driver tests: named parameters in a table behind "/api/param" (a query
// of bare names answers "name=value" lines for the names the camera has; a query of pairs sets
// them, an unknown name refused with status 400) and the video of "/api/video" (a snapshot,
// or MJPEG by server push with "boundary=on").
//
//   JvcModel cam(rig.dev, rig.Fixture("jvc/vn-h37.txt"));
//   EXPECT_EQ(0, rig.api.SetStream("vga", "", "3"));
//   EXPECT_EQ("40k", cam.Value("encode(1).quality"));
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "fakedevice.h"

class JvcModel {
public:
    JvcModel(owtest::FakeDevice& dev, const std::string& table);

    std::string Value(const std::string& name) const;
    void Set(const std::string& name, const std::string& value);
    void Remove(const std::string& name);
    // Set requests the camera took.
    int Sets() const;

private:
    owtest::FakeReply Param(const owtest::FakeRequest& req);

    mutable std::mutex m_Mutex;
    std::map<std::string, std::string> m_Params;
    int m_Sets = 0;
};

