// The Messoa parameter driver's stream profile: one read-compare-write of the "Compression"
// group. A recorder value outside the camera's tables is refused before anything is written.
#include <string>

#include "deviceapi/camapi/messoa/messoaapi.h"
#include "deviceapi/camapi/messoa/messoaini.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/valuemap.h"

namespace {

const kit::ValueMap kMessoaReso = kit::ValueMap::Texts({{"320x240", "2"}, {"640x480", "3"}, {"1280x960", "5"}});
const kit::ValueMap kMessoaRateA =
    kit::ValueMap::Texts({{"1", "6"}, {"2", "5"}, {"3", "4"}, {"7", "3"}, {"15", "2"}, {"30", "1"}});
const kit::ValueMap kMessoaRateB = kit::ValueMap::Texts({{"1", "6"}, {"2", "5"}, {"3", "4"}, {"7", "3"}, {"15", "1"}});
const kit::ValueMap kMessoaRateC =
    kit::ValueMap::Texts({{"1", "6"}, {"2", "5"}, {"3", "4"}, {"7", "3"}, {"12", "2"}, {"25", "1"}});
const kit::ValueMap kMessoaRateD = kit::ValueMap::Texts({{"1", "6"}, {"2", "5"}, {"3", "4"}, {"7", "3"}, {"12", "1"}});
const kit::ValueMap kMessoaRatio = kit::ValueMap::Texts({{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}});
const kit::ValueMap kMessoaBitRate = kit::ValueMap::Texts({{"1", "9"}, {"2", "7"}, {"3", "5"}, {"4", "3"}, {"5", "1"}});

// The frame-rate code of F for the camera's model family: "" when the family or F has none.
std::string MessoaRateCode(const std::string& model, const std::string& reso, const std::string& fps)
{
    const char family = model.size() > 10 ? model[10] : '0';
    const bool blBig = reso == "1280x960";
    if (family == '1') {
        return (blBig ? kMessoaRateB : kMessoaRateA).TextToCam(fps);
    }
    if (family == '2') {
        return (blBig ? kMessoaRateD : kMessoaRateC).TextToCam(fps);
    }
    return "";
}

}  // namespace

int MESSOAAPI::SetStmProfile(STM_PROFILE& profile)
{
    kit::ParamEdit edit(*this, messoa::MessoaIniPage("Compression", "", "Set")
                                   .WriteAs("Priority", "Image.Compression.DualCodec"));
    int ret = edit.Read();
    if (ret != RET_CAMAPI_SUCCESS) {
        return ret;
    }
    std::string current;
    for (const char* key : {"BitRate", "CompressionRatio", "MPicSize", "Priority", "Rate", "Resolution"}) {
        if ((ret = edit.Current(key, current)) != RET_CAMAPI_SUCCESS) {
            return ret;
        }
    }
    const STM_SETTING& rec = profile.RecStm;
    if (profile.VdoType != VDO_TYPE_MJPEG && profile.VdoType != VDO_TYPE_MPEG4) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string reso;
    if (!rec.Reso.empty() && (reso = kMessoaReso.TextToCam(rec.Reso)).empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (profile.VdoType == VDO_TYPE_MJPEG) {
        if (!rec.Reso.empty()) {
            edit.Want("Resolution", reso);
        }
        if (!rec.Fps.empty()) {
            std::string model;
            if ((ret = SendHttpGet("/cgi-bin/admin/getModel.cgi?Type=1", model)) != RET_CAMAPI_SUCCESS) {
                return ret;
            }
            const std::string rate = MessoaRateCode(model, rec.Reso, rec.Fps);
            if (rate.empty()) {
                return RET_CAMAPI_INVALID_PARAM;
            }
            edit.Want("Rate", rate);
        }
        if (!rec.Quality.empty()) {
            const std::string ratio = kMessoaRatio.TextToCam(rec.Quality);
            if (ratio.empty()) {
                return RET_CAMAPI_INVALID_PARAM;
            }
            edit.Want("CompressionRatio", ratio);
        }
        edit.Want("Priority", "1");
    } else {
        if (!rec.Reso.empty()) {
            edit.Want("MPicSize", reso);
        }
        if (!rec.Quality.empty()) {
            const std::string bitRate = kMessoaBitRate.TextToCam(rec.Quality);
            if (bitRate.empty()) {
                return RET_CAMAPI_INVALID_PARAM;
            }
            edit.Want("BitRate", bitRate);
        }
        edit.Want("Priority", "2");
    }
    if ((ret = edit.Commit(kit::WaitAfterChange::None())) != RET_CAMAPI_SUCCESS) {
        return ret;
    }
    m_VdoType = profile.VdoType;
    m_StmType = profile.StmType;
    for (auto saved : {std::make_pair(&m_RecStm, &profile.RecStm), std::make_pair(&m_LiveStm, &profile.LiveStm)}) {
        if (!saved.second->Reso.empty()) {
            saved.first->Reso = saved.second->Reso;
        }
        if (!saved.second->Fps.empty()) {
            saved.first->Fps = saved.second->Fps;
        }
        if (!saved.second->Quality.empty()) {
            saved.first->Quality = saved.second->Quality;
        }
    }
    return RET_CAMAPI_SUCCESS;
}
