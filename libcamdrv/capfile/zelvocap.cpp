#include "capfile/zelvocap.h"

#include <algorithm>
#include <list>
#include <vector>

#include "camsearch/camsearchjson.h"
#include "camsearch/camsearchtext.h"
#include "capfile/capwrite.h"
#include "utils/dputils.h"

namespace {

// The texts of a member that should be an array of strings.
std::vector<std::string> TextArray(const Json::Value& object, const char* szKey)
{
    std::vector<std::string> texts;
    const Json::Value* pArray = CamSearchJson::Member(object, szKey);
    if (pArray && pArray->isArray()) {
        for (const Json::Value& item : *pArray) {
            texts.push_back(CamSearchJson::Text(item));
        }
    }
    return texts;
}

// Back camera first, then the front camera, then the others in their order.
std::vector<std::string> OrderCameras(std::vector<std::string> names)
{
    std::vector<std::string> ordered;
    for (const char* szFirst : {"Back Cam", "Front Cam"}) {
        auto it = std::find(names.begin(), names.end(), szFirst);
        if (it != names.end()) {
            ordered.push_back(*it);
            names.erase(it);
        }
    }
    ordered.insert(ordered.end(), names.begin(), names.end());
    return ordered;
}

// Resolution order: width, then height (the whole text when it has no "x").
int ResolutionWidth(const std::string& strReso)
{
    return CamSearchText::ParseDecimalInt(strReso);
}

int ResolutionHeight(const std::string& strReso)
{
    const size_t x = strReso.find('x');
    return CamSearchText::ParseDecimalInt(x == std::string::npos ? strReso : strReso.substr(x + 1));
}

bool ResolutionLess(const std::string& strLeft, const std::string& strRight)
{
    const int leftWidth = ResolutionWidth(strLeft);
    const int rightWidth = ResolutionWidth(strRight);
    if (leftWidth != rightWidth) {
        return leftWidth < rightWidth;
    }
    return ResolutionHeight(strLeft) < ResolutionHeight(strRight);
}

}  // namespace

void FillZelvoStreamSection(const Json::Value& jsonCamera, KeyValueMap& section)
{
    if (!jsonCamera.isObject()) {
        return;
    }
    for (const std::string& strCodec : jsonCamera.getMemberNames()) {
        const Json::Value& jsonCodec = jsonCamera[strCodec];
        section["bitrate_control_" + strCodec] =
            StrVector2String(TextArray(jsonCodec, "bitrate_control"), ",");
        std::list<std::string> resolutions;
        if (jsonCodec.isObject()) {
            for (const std::string& strReso : jsonCodec.getMemberNames()) {
                if (strReso == "bitrate_control") {
                    continue;
                }
                std::list<int> fps;
                const Json::Value& jsonFps = jsonCodec[strReso];
                if (jsonFps.isArray()) {
                    for (const Json::Value& item : jsonFps) {
                        fps.push_back(CamSearchJson::Int(item));
                    }
                }
                fps.sort();
                section["fps_" + strCodec + "_" + strReso] = IntList2String(fps, ",");
                resolutions.push_back(strReso);
            }
        }
        resolutions.sort(ResolutionLess);
        section["resolutions_" + strCodec] = StrList2String(resolutions, ",");
    }
}

int CreateZelvoCapFileWithData(const Json::Value& jsonData, const std::string& strPath)
{
    KeyValueMap basic;
    basic[CAP_SECTION_NAME_KEY] = "BasicSettings";
    basic["field_of_view"] = StrVector2String(OrderCameras(TextArray(jsonData, "support_camera")), ",");
    basic["api"] = "zelvo";
    for (const std::string& strCodec : TextArray(jsonData, "video_format")) {
        basic[strCodec] = "mobile";
    }
    basic["audio_format"] = StrVector2String(TextArray(jsonData, "audio_format"), ",");
    const Json::Value* pExtra = CamSearchJson::Member(jsonData, "extra_info");
    if (pExtra && pExtra->isObject()) {
        for (const std::string& strKey : pExtra->getMemberNames()) {
            basic[strKey] = CamSearchJson::Text((*pExtra)[strKey]);
        }
    }

    std::list<KeyValueMap> capList;
    capList.push_back(basic);
    for (const std::string& strView : String2StrVector(basic["field_of_view"], ",")) {
        KeyValueMap section;
        section[CAP_SECTION_NAME_KEY] = strView;
        const Json::Value* pCamera = CamSearchJson::Member(jsonData, strView);
        if (pCamera) {
            FillZelvoStreamSection(*pCamera, section);
        }
        capList.push_back(section);
    }
    SaveCapFile(strPath, "Korvanto", "Zelvo", capList);
    return 0;
}
