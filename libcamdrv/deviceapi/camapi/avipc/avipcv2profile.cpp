// The second-generation AVIPC stream profile: the appearance switches of the mega-pixel mode,
// then the frame rate and compression of the image streams that carry the recording and the
// live-view stream (MJPEG: its one stream's format, size, frame rate and compression).
#include <string>

#include "deviceapi/camapi/avipc/avipcparam.h"
#include "deviceapi/camapi/avipc/avipcv2api.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/valuemap.h"

namespace {

// The camera's image stream of a resolution: by codec, 0 for a pair outside the table.
struct Avipc2StreamNo {
    const char* reso;
    int h264;
    int mpeg4;
};
const Avipc2StreamNo kAvipc2StreamNos[] = {
    {"1280x1024", 1, 0}, {"640x480", 2, 5}, {"320x240", 3, 6}, {"160x128", 4, 7}};

int Avipc2ImageStreamNo(const std::string& reso, int vdoType)
{
    for (const Avipc2StreamNo& row : kAvipc2StreamNos) {
        if (reso == row.reso) {
            return vdoType == VDO_TYPE_H264 ? row.h264 : vdoType == VDO_TYPE_MPEG4 ? row.mpeg4 : 0;
        }
    }
    return 0;
}

// The VGA stream's compression scale.
const kit::ValueMap kAvipc2VgaCompression = kit::ValueMap::Texts(
    {{"1", "15"}, {"2", "35"}, {"3", "55"}, {"4", "75"}, {"5", "95"}});

// Reads the page for the keys: 0, or the read's code (8 for a key the camera does not list).
int Avipc2ReadKeys(kit::ParamEdit& edit, std::initializer_list<std::string> keys)
{
    std::string current;
    for (const std::string& key : keys) {
        const int ret = edit.Current(key, current);
        if (ret != 0) {
            return ret;
        }
    }
    return 0;
}

const int kAvipc2ChangeWaitSec = 1;

}  // namespace

int AVIPCAPI_V2::SetStmProfile(STM_PROFILE& profile)
{
    const STM_SETTING& rec = profile.RecStm;
    const STM_SETTING& live = profile.LiveStm;
    const bool mjpeg = profile.VdoType == VDO_TYPE_MJPEG;
    // What the tables cannot map is refused before anything is written.
    const std::string recCompression = mjpeg && rec.Reso == "640x480" ? kAvipc2VgaCompression.TextToCam(rec.Quality)
                                                                    : avipc::QualityToCompression(rec.Quality);
    const std::string liveCompression = avipc::QualityToCompression(live.Quality);
    if ((!rec.Quality.empty() && recCompression.empty()) ||
        (!mjpeg && !live.Quality.empty() && liveCompression.empty()) ||
        (mjpeg && !rec.Reso.empty() && avipc::SizeWord(rec.Reso).empty())) {
        return RET_CAMAPI_INVALID_PARAM;
    }

    // The mega-pixel appearances are on for 1280x1024 only.
    const std::string enabled = rec.Reso == "1280x1024" ? "yes" : "no";
    kit::ParamEdit switches(*this, avipc::GroupPage("Image.I0"));
    switches.Want("Image.I0.Appearance1.Enabled", enabled).Want("Image.I0.Appearance8.Enabled", enabled);
    int ret = switches.Commit(kit::WaitAfterChange(m_DevCap.GetActivateTime()));
    if (ret != 0) {
        return ret;
    }

    const int recNo = Avipc2ImageStreamNo(rec.Reso, profile.VdoType);
    const int liveNo = Avipc2ImageStreamNo(live.Reso, profile.VdoType);
    const std::string recFps = mjpeg ? "Image.I0.Stream.FPS" : "Image.I0.Stream" + std::to_string(recNo) + ".FPS";
    const std::string liveFps = "Image.I0.Stream" + std::to_string(liveNo) + ".FPS";
    const std::string recComp = mjpeg ? "Image.I0.Appearance.Compression"
                                      : "Image.I0.Appearance" + std::to_string(recNo) + ".Compression";
    const std::string liveComp = "Image.I0.Appearance" + std::to_string(liveNo) + ".Compression";
    kit::ParamEdit streams(*this, avipc::GroupPage("Image.I0.Stream"));
    kit::ParamEdit looks(*this, avipc::GroupPage("Image.I0.Appearance"));
    ret = mjpeg ? Avipc2ReadKeys(streams, {recFps}) : Avipc2ReadKeys(streams, {recFps, liveFps});
    if (ret == 0) {
        ret = mjpeg ? Avipc2ReadKeys(looks, {recComp, "Image.I0.Appearance.Format", "Image.I0.Appearance.Resolution"})
                    : Avipc2ReadKeys(looks, {recComp, liveComp});
    }
    if (ret != 0) {
        return ret;
    }
    if (profile.VdoType != VDO_TYPE_MJPEG && profile.VdoType != VDO_TYPE_MPEG4 && profile.VdoType != VDO_TYPE_H264) {
        return RET_CAMAPI_NO_CAPABILITY;
    }

    if (!rec.Fps.empty()) {
        streams.Want(recFps, rec.Fps);
    }
    if (!mjpeg && !live.Fps.empty()) {
        streams.Want(liveFps, live.Fps);  // after the recording's: it wins on a shared stream
    }
    ret = streams.Commit(kit::WaitAfterChange(kAvipc2ChangeWaitSec));
    if (ret != 0) {
        return ret;
    }
    if (mjpeg) {
        looks.Want("Image.I0.Appearance.Format", "mjpeg");
        if (!rec.Reso.empty()) {
            looks.Want("Image.I0.Appearance.Resolution", avipc::SizeWord(rec.Reso));
        }
    }
    if (!rec.Quality.empty()) {
        looks.Want(recComp, recCompression);
    }
    if (!mjpeg && !live.Quality.empty()) {
        looks.Want(liveComp, liveCompression);
    }
    ret = looks.Commit(kit::WaitAfterChange(kAvipc2ChangeWaitSec));
    if (ret != 0) {
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}
