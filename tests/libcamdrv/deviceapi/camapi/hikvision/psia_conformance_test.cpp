// The Hikvision PSIA-era drivers' rows of the conformance table: the first-generation camera,
// the second-generation camera and the second-generation video server.
#include <gtest/gtest.h>

#include "conformance.h"
#include "deviceapi/camapi/hikvision/psiagen1api.h"
#include "deviceapi/camapi/hikvision/psiav2api.h"
#include "psiarig.h"

namespace {

const char* const kPsiaRowInfo =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DeviceInfo version=\"1.0\" "
    "xmlns=\"http://www.hikvision.com/ver10/XMLSchema\">\n<deviceName>Yard</deviceName>\n"
    "<model>DS-2CD864FWD-E</model>\n<firmwareVersion>V4.0.1</firmwareVersion>\n</DeviceInfo>\n";
const char* const kPsiaRowRtspPort = "StreamingChannel/Transport/rtspPortNo";

// The saved streams of a profile: the recording on `rec`, live and mobile on `live`.
void PsiaRowStreams(DeviceAPI& api, int rec, int live)
{
    STM_PROFILE p;
    p.VdoType = VDO_TYPE_H264;
    p.RecStm.StmNo = rec;
    p.LiveStm.StmNo = live;
    p.MobileStm.StmNo = live;
    api.SaveStmProfileParams(p);
}

template <typename Driver>
owtest::ConformanceRow PsiaRowBase(const std::string& maker, const std::map<std::string, std::string>& cap,
                                   const std::string& channel)
{
    owtest::ConformanceRow row;
    row.maker = maker;
    row.connectionFiles = {{"System/deviceInfo", kPsiaRowInfo}};
    row.protectedFolder = "/System/";
    row.driverAt = [cap, channel](const owtest::ConformanceConn& c) {
        std::map<std::string, std::string> section = cap;
        section["api_specific"] = c.apiSpecific;
        return std::make_unique<Driver>("127.0.0.1", c.port, c.user, c.password, channel, DeviceCap(section));
    };
    row.model = "DS-2CD864FWD-E";
    return row;
}

owtest::ConformanceRow PsiaGen1Row()
{
    owtest::ConformanceRow row = PsiaRowBase<HIKVISIONAPI>("HikvisionPsia1", {{"api", "hikvision"}}, "1");
    row.mounts = {"/h264/ch1/main/av_stream"};
    row.camera = [](int rtspPort) {
        auto h = std::make_shared<psiatest::PsiaRig<HIKVISIONAPI>>("gen1.isapi");
        h->cam.SetValue("/Streaming/channels/1", kPsiaRowRtspPort, std::to_string(rtspPort));
        PsiaRowStreams(h->rig.api, 1, 1);
        return std::shared_ptr<DeviceAPI>(h, &h->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/h264/ch1/main/av_stream"}, {CAM_PROFILE_LIVE, "/h264/ch1/main/av_stream"}};
    return row;
}

owtest::ConformanceRow PsiaGen2Row()
{
    owtest::ConformanceRow row = PsiaRowBase<HIKVISIONV2API>("HikvisionPsia2", {{"api", "hikvisionv2"}}, "1");
    row.mounts = {"/h264/ch1/main/av_stream", "/h264/ch2/sub/av_stream"};
    row.camera = [](int rtspPort) {
        auto h = std::make_shared<psiatest::PsiaRig<HIKVISIONV2API>>("gen2cam.isapi");
        for (const char* path : {"/Streaming/channels/1", "/Streaming/channels/2"}) {
            h->cam.SetValue(path, kPsiaRowRtspPort, std::to_string(rtspPort));
        }
        PsiaRowStreams(h->rig.api, 1, 2);
        return std::shared_ptr<DeviceAPI>(h, &h->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/h264/ch1/main/av_stream"},
                 {CAM_PROFILE_LIVE, "/h264/ch2/sub/av_stream"},
                 {CAM_PROFILE_MOBILE, "/h264/ch2/sub/av_stream"}};
    return row;
}

owtest::ConformanceRow PsiaServerRow()
{
    const std::map<std::string, std::string> cap{{"api", "hikvisionv2"}, {"device_type", "video_server"}};
    owtest::ConformanceRow row = PsiaRowBase<HIKVISIONV2API>("HikvisionPsia2Server", cap, "1");
    row.mounts = {"/Streaming/channels/101", "/Streaming/channels/102"};
    row.camera = [cap](int rtspPort) {
        auto h = std::make_shared<psiatest::PsiaRig<HIKVISIONV2API>>("videoserver.isapi", cap, "1");
        for (const char* id : {"101", "102"}) {
            h->cam.SetDoc(std::string("/Streaming/channels/") + id,
                          std::string("<StreamingChannel version=\"1.0\" xmlns=\"http://www.hikvision.com/ver10/XMLSchema\"><id>") +
                              id + "</id><Transport><rtspPortNo>" + std::to_string(rtspPort) +
                              "</rtspPortNo></Transport></StreamingChannel>");
        }
        PsiaRowStreams(h->rig.api, 1, 2);
        return std::shared_ptr<DeviceAPI>(h, &h->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/Streaming/channels/101"},
                 {CAM_PROFILE_LIVE, "/Streaming/channels/102"},
                 {CAM_PROFILE_MOBILE, "/Streaming/channels/102"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(HikvisionPsia1, PsiaGen1Row());
OW_CONFORMANCE_ROW(HikvisionPsia2, PsiaGen2Row());
OW_CONFORMANCE_ROW(HikvisionPsia2Server, PsiaServerRow());
