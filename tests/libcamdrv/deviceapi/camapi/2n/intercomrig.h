// The 2N driver at the intercom model: the ONVIF camera model and the intercom's HTTP interface
// on one port (Digest for "admin"/"secret"), a fake clock and the driver bound to both.
#pragma once

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deviceapi/camapi/2n/2napi.h"
#include "fakeclock.h"
#include "intercom2nmodel.h"
#include "onvifcammodel.h"

namespace zntest {

using Lines = std::vector<std::string>;

// The device section bound to the model's ONVIF services, and a stream section "stream_1".
inline DeviceCap IntercomCap(const std::map<std::string, std::string>& stream = {})
{
    std::map<std::string, std::string> stm = {
        {"__sub_section_name", "stream_1"},
        {"resolutions_h264", "640x480,1280x720,1920x1080"},
        {"fps_h264_1280x720", "30,25,15"},
        {"fps_h264_1920x1080", "25,15"},
        {"cbr_list_h264", "512,1024,2048,4096"},
        {"resolutions_mjpeg", "640x480,1280x720"},
        {"fps_mjpeg_640x480", "15,10"},
        {"fps_mjpeg_1280x720", "10,5"},
        {"cbr_list_mjpeg", "1000,2000"},
        {"resolutions_mpeg4", "640x480,1280x720"},
        {"fps_mpeg4_1280x720", "30,15"},
    };
    for (const auto& kv : stream) {
        stm[kv.first] = kv.second;
    }
    std::list<std::map<std::string, std::string>> sections = {
        {{"__sub_section_name", "BasicSettings"},
         {"api", "2n"},
         {"device_entry", owtest::OnvifCameraModel::kDevicePath},
         {"media_entry", owtest::OnvifCameraModel::kMediaPath},
         {"version_major", "2"},
         {"version_minor", "60"},
         {"auth_method_list", "digest"}},
        stm};
    DeviceCap cap;
    EXPECT_EQ(0, ParseCapSectionList(cap, sections));
    return cap;
}

struct IntercomRig {
    explicit IntercomRig(const std::string& channel = "1", const std::string& password = "secret",
                         const std::map<std::string, std::string>& stream = {})
    {
        cam.SetMediaForms(owtest::OnvifMediaForms::Media1);
        cam.Soap().AcceptToken(false);
        cam.Soap().AcceptDigest(true);
        cam.Serve();
        api.reset(new ZNAPI("127.0.0.1", cam.Port(), "admin", password, channel, IntercomCap(stream)));
    }

    // The intercom's own requests that it answered (challenges left out), as "METHOD target".
    Lines Api()
    {
        Lines out;
        for (const auto& r : cam.Soap().Device().Requests()) {
            if (r.path.compare(0, 5, "/api/") == 0 && r.replyStatus != 401) {
                out.push_back(r.method + " " + r.target);
            }
        }
        return out;
    }
    void Clear() { cam.Soap().Device().ClearRequests(); }
    // The single sleeps on the fake clock, in seconds.
    std::vector<int64_t> SleepSecs() const
    {
        std::vector<int64_t> out;
        for (int64_t us : clock.Sleeps()) {
            out.push_back(us / 1000000);
        }
        return out;
    }

    owtest::FakeClock clock;
    owtest::OnvifCameraModel cam;
    owtest::Intercom2NModel intercom{cam.Soap().Device(), "admin", "secret"};
    std::unique_ptr<ZNAPI> api;
};

}  // namespace zntest
