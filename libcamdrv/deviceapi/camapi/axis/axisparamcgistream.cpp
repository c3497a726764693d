// The parameter-CGI AXIS drivers: stream and snapshot paths, and the stream-profile writes
// (PTZ control queueing off, the recording stream's image settings).
#include "deviceapi/camapi/axis/axisparamcgi.h"

#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace axispc {

namespace {

const int kQueueingOffWaitSec = 5;
const int kImageWaitSec = 2;

const STM_SETTING& StreamOfType(const StmState& s, int type)
{
    return type == 0 ? s.rec : type == 1 ? s.live : s.mobile;
}

std::string Compression(const std::string& quality)
{
    return vapix::kCompressionOfQuality.TextToCam(quality);
}

// Generation 3: MJPEG over HTTP with its settings in the path, MPEG-4 over RTSP.
int Gen3StmPathPort(const Drv& d, const StmState& s, int type, std::string& path, int& port)
{
    if (s.vdoType == 1) {
        if (s.stmType != 2) {
            return RET_CAMAPI_NO_CAPABILITY;
        }
        const STM_SETTING& stm = StreamOfType(s, type);
        path = "/axis-cgi/mjpg/video.cgi?camera=" + d.channel + "&resolution=" + stm.Reso + "&fps=" + stm.Fps;
        if (stm.BitrateCtrl == 1) {
            path += "&compression=" + Compression(stm.Quality);
        }
        port = d.port;
        return 0;
    }
    if (s.vdoType == 2 && s.stmType == 1) {
        // The mobile stream is asked for at the live stream's frame rate.
        const int fps = TextToInt(type == 0 ? s.rec.Fps : s.live.Fps);
        const int interval = d.gen == kGenV3S && s.keyFrameInterval > 0 ? s.keyFrameInterval : fps;
        path = "/mpeg4/" + d.channel + "/media.amp?videokeyframeinterval=" + std::to_string(interval);
        return vapix::GetRtspPortParam(d.api, port);
    }
    return RET_CAMAPI_NO_CAPABILITY;
}

// Generation 5: every setting of the stream in the path.
int Gen5StmPathPort(const Drv& d, const StmState& s, int type, std::string& path, int& port)
{
    std::string out;
    int outPort = d.port;
    int ret = 0;
    switch (s.vdoType) {
    case 2:
    case 3:
        if (s.stmType != 1) {
            return RET_CAMAPI_NO_CAPABILITY;
        }
        out = s.vdoType == 2 ? "/mpeg4/" + d.channel + "/media.amp?videocodec=mpeg4"
                             : "/axis-media/media.amp?camera=" + d.channel + "&videocodec=h264";
        if ((ret = vapix::GetRtspPortParam(d.api, outPort)) != 0) {
            path = out;
            return ret;
        }
        break;
    case 1:
        if (s.stmType != 2) {
            return RET_CAMAPI_NO_CAPABILITY;
        }
        out = "/axis-cgi/mjpg/video.cgi?camera=" + d.channel;
        if (d.cap.IsApiSpecified("SET_MJPEG_STM_PROFILE")) {
            // The MJPEG settings live in the camera, where the stream profile wrote them.
            path = out;
            port = outPort;
            return 0;
        }
        break;
    default:
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const STM_SETTING& stm = type == 0 ? s.rec : s.live;
    out += "&resolution=" + stm.Reso + "&fps=" + stm.Fps;
    if (s.vdoType != 1) {
        const int interval = s.keyFrameInterval > 0 ? s.keyFrameInterval : TextToInt(stm.Fps);
        out += "&videokeyframeinterval=" + std::to_string(interval);
    }
    if (stm.BitrateCtrl == 1) {
        out += "&compression=" + Compression(stm.Quality);
    } else if (stm.BitrateCtrl == 2 && s.vdoType != 1) {
        out += "&videobitrate=" + std::to_string(stm.Cbr);
    }
    path = out;
    port = outPort;
    return 0;
}

void DisablePTZCtlQueueing(const Drv& d)
{
    const std::string key = "root.PTZ.Various.V" + d.channel + ".CtlQueueing";
    std::string value;
    if (GetParam(d, key, value) != 0 || value == "false") {
        return;
    }
    (void)SetParam(d, key, "false");
    kit::WaitAfterChange{kQueueingOffWaitSec}();
}

// The map values the camera listed, changed to the wanted texts.
struct ImageEdit {
    std::map<std::string, std::string> params;
    std::set<std::string> listed;
    bool changed = false;

    void Want(const std::string& key, const std::string& value)
    {
        if (listed.count(key) && params[key] != value) {
            params[key] = value;
            changed = true;
        }
    }
};

int Gen3ImageParams(const Drv& d, const STM_SETTING& rec)
{
    const std::string n = SourceIndex(d);
    const std::string group = "Image.I" + n;
    const std::string k = "root." + group;
    ImageEdit e;
    for (const char* suffix : {".Appearance.Resolution", ".Stream.FPS", ".RateControl.Mode", ".Appearance.Compression",
                               ".RateControl.TargetBitrate", ".RateControl.MaxBitrate"}) {
        e.params[k + suffix];
    }
    int ret = GetParams(d, group, e.params, &e.listed);
    if (ret != 0) {
        return ret;
    }
    // An empty resolution or frame rate leaves the camera's value.
    if (!rec.Reso.empty()) {
        e.Want(k + ".Appearance.Resolution", rec.Reso);
    }
    if (!rec.Fps.empty()) {
        e.Want(k + ".Stream.FPS", rec.Fps);
    }
    if (rec.BitrateCtrl == 1) {
        e.Want(k + ".RateControl.Mode", "vbr");
        e.Want(k + ".Appearance.Compression", Compression(rec.Quality));
    } else if (rec.BitrateCtrl == 2) {
        e.Want(k + ".RateControl.Mode", "cbr");
        e.Want(k + ".RateControl.MaxBitrate", "10000");
        e.Want(k + ".RateControl.TargetBitrate", std::to_string(rec.Cbr));
    }
    std::string objectType;
    if (GetParam(d, group + ".MPEG.VideoObjectType", objectType) == 0) {
        const std::string key = k + ".MPEG.VideoObjectType";
        e.params[key] = objectType;
        e.listed.insert(key);
        e.Want(key, "simple");
    }
    if (!e.changed) {
        return 0;
    }
    if ((ret = SetParams(d, vapix::ListedOnly(e.params, e.listed))) != 0) {
        return ret;
    }
    kit::WaitAfterChange{kImageWaitSec}();
    return 0;
}

int Gen5ImageParams(const Drv& d, const STM_SETTING& rec)
{
    const std::string k = "root.Image.I0";
    ImageEdit e;
    for (const char* suffix : {".Appearance.Resolution", ".Stream.FPS", ".Appearance.Compression"}) {
        e.params[k + suffix];
    }
    int ret = GetParams(d, "Image.I0", e.params, &e.listed);
    if (ret != 0) {
        return ret;
    }
    if (!rec.Reso.empty()) {
        e.Want(k + ".Appearance.Resolution", rec.Reso);
    }
    if (!rec.Fps.empty()) {
        e.Want(k + ".Stream.FPS", rec.Fps);
    }
    if (rec.BitrateCtrl == 1 && !rec.Quality.empty()) {
        e.Want(k + ".Appearance.Compression", Compression(rec.Quality));
    }
    if (!e.changed) {
        return 0;
    }
    ret = SetParams(d, vapix::ListedOnly(e.params, e.listed));
    kit::WaitAfterChange{kImageWaitSec}();
    return ret;
}

}  // namespace

int GetStmPathPort(const Drv& d, const StmState& s, int type, std::string& path, int& port)
{
    return d.gen == kGenV5S ? Gen5StmPathPort(d, s, type, path, port) : Gen3StmPathPort(d, s, type, path, port);
}

int GetShotPathPort(const Drv& d, const std::string& shotReso, std::string& path, int& port, int& kind)
{
    port = d.port;
    path = "/axis-cgi/jpg/image.cgi?camera=" + d.channel;
    if (!shotReso.empty()) {
        path += "&resolution=" + shotReso;
    }
    kind = 1;
    return 0;
}

int ApplyStmProfile(const Drv& d, const STM_PROFILE& profile)
{
    if (d.cap.GetPTZCap() != 0) {
        DisablePTZCtlQueueing(d);
    }
    if (d.gen == kGenV5S) {
        if (d.cap.IsApiSpecified("SET_MJPEG_STM_PROFILE") && profile.VdoType == 1) {
            return Gen5ImageParams(d, profile.RecStm);
        }
        return 0;
    }
    return profile.VdoType == 2 ? Gen3ImageParams(d, profile.RecStm) : 0;
}

}  // namespace axispc
