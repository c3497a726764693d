// Presets: the recorder's positions from 0 map to camera preset numbers that skip the
// camera's reserved ranges; a preset is stored and recalled on PTZ channel 1.
#include <libxml/tree.h>

#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/xmldocedit.h"
#include "deviceapi/kit/xmlkeypath.h"

namespace {

std::shared_ptr<_xmlDoc> PresetBody(int presetNo, const std::string& name)
{
    return HIKVISIONV3API::BuildIsapiBody(
        "PTZPreset", {{"enabled", "true"}, {"id", std::to_string(presetNo)}, {"presetName", name}});
}

// Stores (or, with `blGoto`, recalls) the preset of the position; the body names it.
int PutPreset(HIKVISIONV3API& api, int pos, const std::string& name, bool blGoto)
{
    int ret = CheckPresetNo(pos, api.GetPresetCnt());
    if (ret != 0) {
        return ret;
    }
    const int presetNo = HIKVISIONV3API::GetPTZPresetNo(pos);
    std::shared_ptr<_xmlDoc> body = PresetBody(presetNo, name);
    if (!body) {
        return RET_CAMAPI_FAIL;
    }
    const std::string path = "/ISAPI/PTZCtrl/channels/1/presets/" + std::to_string(presetNo) + (blGoto ? "/goto" : "");
    if ((ret = kit::PutXmlDoc(api, path, body.get(), 10)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, blGoto ? "Lens Preset faild %d\n" : "Set Preset faild %d\n", ret);
    }
    return ret;
}

}  // namespace

int HIKVISIONV3API::GetPTZPresetNo(int pos)
{
    return pos < 32 ? pos + 1 : pos < 74 ? pos + 16 : pos + 41;
}

std::string HIKVISIONV3API::GetPTZPresetBody(int presetNo, const std::string& name)
{
    std::shared_ptr<_xmlDoc> body = PresetBody(presetNo, name);
    return body ? kit::XmlDocText(body.get()) : "";
}

int HIKVISIONV3API::SetPreset(int pos, std::string name)
{
    return PutPreset(*this, pos, name, false);
}

int HIKVISIONV3API::LensPreset(int pos, std::string name)
{
    return PutPreset(*this, pos, name, true);
}
