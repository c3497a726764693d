// The first-generation AVIPC stream settings: resolution, frame rate and compression of the
// camera's four image streams, handed over for the recording or the live-view stream.
#include "deviceapi/camapi/avipc/avipcapi.h"
#include "deviceapi/camapi/avipc/avipcparam.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"

#include <iterator>
#include <vector>

namespace {

const char* const kAvipc1FpsKeys[] = {"Image.I0.Stream1.FPS", "Image.I0.Stream2.FPS", "Image.I0.Stream3.FPS",
                                      "Image.I0.Stream4.FPS"};
const char* const kAvipc1CompressionKeys[] = {"Image.I0.Appearance1.Compression", "Image.I0.Appearance2.Compression",
                                              "Image.I0.Appearance3.Compression", "Image.I0.Appearance4.Compression"};
const char kAvipc1ResoKey[] = "Image.I0.Appearance4.Resolution";

}  // namespace

int AVIPCAPI::WriteImageSettings(const std::string& reso, const std::string& fps, const std::string& quality)
{
    const std::string compression = avipc::QualityToCompression(quality);
    if (!quality.empty() && compression.empty()) {
        return RET_CAMAPI_INVALID_PARAM;  // a quality the camera has no compression for
    }
    kit::ParamEdit edit(*this, avipc::GroupPage("Image"));
    // One read; the camera must list all nine keys.
    std::string current;
    std::vector<std::string> keys(std::begin(kAvipc1FpsKeys), std::end(kAvipc1FpsKeys));
    keys.insert(keys.end(), std::begin(kAvipc1CompressionKeys), std::end(kAvipc1CompressionKeys));
    keys.push_back(kAvipc1ResoKey);
    for (const std::string& key : keys) {
        const int ret = edit.Current(key, current);
        if (ret != 0) {
            return ret;
        }
    }
    if (!reso.empty()) {
        edit.Want(kAvipc1ResoKey, reso);
    }
    for (size_t i = 0; i < 4; ++i) {
        if (!fps.empty()) {
            edit.Want(kAvipc1FpsKeys[i], fps);
        }
        if (!compression.empty()) {
            edit.Want(kAvipc1CompressionKeys[i], compression);
        }
    }
    return edit.Commit();
}

int AVIPCAPI::SetStream(std::string reso, std::string fps, std::string quality)
{
    const int ret = WriteImageSettings(reso, fps, quality);
    return ret != 0 ? ret : DeviceAPI::SetStream(reso, fps, quality);
}

int AVIPCAPI::SetLiveStream(std::string reso, std::string fps, std::string quality)
{
    const int ret = WriteImageSettings(reso, fps, quality);
    return ret != 0 ? ret : DeviceAPI::SetLiveStream(reso, fps, quality);
}
