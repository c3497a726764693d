// The Etrovision generations 1 and 2: motion window 1 and its sensitivity, lens steps, audio.
#include "etrovisionapi.h"

#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/textint.h"

namespace {

const char* const kEtroMotionPage = "/config/motion.cgi";
const char* const kEtroPtzPage = "/config/ptz_move_cont.cgi?";

std::map<std::string, std::string> EtroMotionKeys()
{
    return {{"enable", ""}, {"sensitivity", ""}, {"enable1", ""}, {"mdw1", ""}};
}

// Generation 1 steps 60 on every axis and stops by itself.
const kit::LensRow kEtroGen1LensRows[] = {
    {1, "p=60&t=0&z=0", nullptr, nullptr},  {9, "p=0&t=60&z=0", nullptr, nullptr},
    {17, "p=-60&t=0&z=0", nullptr, nullptr}, {25, "p=0&t=-60&z=0", nullptr, nullptr},
    {34, "p=0&t=0&z=60", nullptr, nullptr},  {35, "p=0&t=0&z=-60", nullptr, nullptr},
};
const kit::LensTable kEtroGen1Lens(kEtroGen1LensRows);
// Generation 2 moves until told to stop.
const kit::LensRow kEtroGen2LensRows[] = {
    {1, "p=4&t=0&z=0", nullptr, "p=0&t=0&z=0"},  {9, "p=0&t=3&z=0", nullptr, "p=0&t=0&z=0"},
    {17, "p=-4&t=0&z=0", nullptr, "p=0&t=0&z=0"}, {25, "p=0&t=-3&z=0", nullptr, "p=0&t=0&z=0"},
    {34, "p=0&t=0&z=6", nullptr, "p=0&t=0&z=0"},  {35, "p=0&t=0&z=-6", nullptr, "p=0&t=0&z=0"},
};
const kit::LensTable kEtroGen2Lens(kEtroGen2LensRows);
const int kEtroLensHome = 33;
const unsigned int kEtroAudioPcmOnly = 1;

}  // namespace

int EtroVisionKvAPI::SetMotion(int)
{
    std::map<std::string, std::string> params = EtroMotionKeys();
    int ret = GetConfigParams(kEtroMotionPage, params);
    if (ret != 0) {
        return ret;
    }
    bool blChanged = false;
    if (params["enable"] == "no") {
        params["enable"] = "yes";
        blChanged = true;
    }
    if (params["enable1"] == "no") {
        params["enable1"] = "yes";
        params["sensitivity"] = "70";
        params["mdw1"] = "1,0,350,240";
        blChanged = true;
    }
    return blChanged ? SetConfigParams(kEtroMotionPage, params) : 0;
}

int EtroVisionKvAPI::SetMDParam(const std::map<int, std::string>& params)
{
    const auto it = params.find(1);
    if (it == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string sensitivity = std::to_string(TextToInt(it->second));
    std::map<std::string, std::string> motion = EtroMotionKeys();
    const int ret = GetConfigParams(kEtroMotionPage, motion);
    if (ret != 0 || motion["sensitivity"] == sensitivity) {
        return ret;
    }
    // The camera takes the recorder's own scale.
    motion["enable1"] = "yes";
    motion["sensitivity"] = sensitivity;
    return SetConfigParams(kEtroMotionPage, motion);
}

int EtroVisionKvAPI::SetAudio(int)
{
    return m_DevCap.GetAudioFormatCap() == kEtroAudioPcmOnly ? 0 : RET_CAMAPI_NO_CAPABILITY;
}

int EtroVisionKvAPI::LensPTZ(int cmd, int)
{
    if (cmd == kEtroLensHome) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (m_Generation == 2) {
        return kEtroGen2Lens.StepPauseStop(*this, cmd, -1, 300, [this](const std::string& text) {
            const int ret = kit::Get(*this, kEtroPtzPage + text, kit::RequestOptions().Timeout(10));
            // The camera may answer the stop with an odd status; the lens stopped all the same.
            return ret == RET_CAMAPI_RESPONSE_ERROR && text == "p=0&t=0&z=0" ? 0 : ret;
        });
    }
    std::string text;
    const int ret = kEtroGen1Lens.StepText(*this, cmd, -1, text);
    if (ret != 0) {
        return ret;
    }
    std::string reply;
    return kit::Post(*this, kEtroPtzPage + text, "?", "application/xml; charset=UTF-8", reply,
                     kit::RequestOptions().Timeout(10));
}
