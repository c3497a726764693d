// The Truen driver on the Truen camera model: the test capability and profiles.
#pragma once

#include <map>
#include <string>

#include "deviceapi/camapi/truen/truenapi.h"
#include "drivertest.h"
#include "truenmodel.h"

namespace truentest {

using Rig = owtest::DriverRig<TruenAPI>;

inline std::map<std::string, std::string> NxpCap()
{
    return {{"multi_streams", "4"}, {"h264", "rtsp"},   {"mjpeg", "http"}, {"api_specific", "TYPE_NXP"},
            {"audio_format", "G711,AAC"}, {"preset", "4"}, {"pan", "yes"}, {"tilt", "yes"}, {"zoom", "yes"}};
}

struct Cam {
    explicit Cam(const std::map<std::string, std::string>& cap = NxpCap()) : rig(cap), cam(rig.dev)
    {
        cam.Load(Rig::Fixture("truen/nxp_4stream.txt"));
    }
    Rig rig;
    owtest::TruenModel cam;
};

// Recording stream 1 (H.264 1920x1080 at 25, quality 4), live and mobile stream 2.
inline STM_PROFILE TwoStreams()
{
    STM_PROFILE p = Rig::Profile(3, "1920x1080", "25", "4", 1);
    p.StmType = 1;
    p.RecStm.BitrateCtrl = 1;
    p.LiveStm.StmNo = 2;
    p.LiveStm.Reso = "640x480";
    p.LiveStm.Fps = "15";
    p.LiveStm.Quality = "4";
    p.LiveStm.BitrateCtrl = 1;
    p.MobileStm = p.LiveStm;
    return p;
}

}  // namespace truentest
