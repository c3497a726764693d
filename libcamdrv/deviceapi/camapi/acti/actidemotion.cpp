// The DE driver's motion detection: the whole-picture window of MOTION_CONFIG (one window or
// several), or the object region OBJ_MD_REGION with its sensitivity, each read, merged with the
// recorder's parameters and written back when it changed.
#include <cstring>

#include "deviceapi/camapi/acti/actideapi.h"
#include "deviceapi/camapi/acti/actidepage.h"
#include "deviceapi/kit/querybuilder.h"
#include "utils/textint.h"

namespace {

bool ActiDeHasCorners(const std::map<std::string, std::string>& params)
{
    return params.count("X") && params.count("Y") && params.count("X1") && params.count("Y1");
}

int ActiDeParam(const std::map<std::string, std::string>& params, const char* key)
{
    const auto it = params.find(key);
    return it == params.end() ? 0 : TextToInt(it->second);
}

// 0 for "0" and anything that is no quarter turn; 1 for "90", 3 for "270".
int ActiDeRotationStep(const std::string& rotation)
{
    return rotation == "90" ? 1 : rotation == "270" ? 3 : 0;
}

std::string ActiDeMotionPath(const ACTiAPI_DE& /*api*/, bool blVideoServer, const std::string& channel)
{
    return blVideoServer ? kit::QueryBuilder().Add("CHANNEL", channel).AppendTo(actide::kEncoderPath)
                         : std::string(actide::kEncoderPath);
}

}  // namespace

void ACTiAPI_DE::MotionConfig::ApplyParams(const std::map<std::string, std::string>& params)
{
    for (const auto& kv : params) {
        const int v = TextToInt(kv.second);
        if (kv.first == "Sens") {
            sensitivity = v;
        } else if (kv.first == "Thres") {
            threshold = v;
        } else if (first == 1) {
            if (kv.first == "blWinEn") {
                flag = v != 0;
            } else if (kv.first == "X") {
                areaLeft = v;
            } else if (kv.first == "Y") {
                areaTop = v;
            } else if (kv.first == "X1") {
                areaRight = v;
            } else if (kv.first == "Y1") {
                areaBottom = v;
            }
        }
    }
}

int ACTiAPI_DE::ParseMotionConfig(const std::string& value, MotionConfig& config)
{
    std::vector<int32_t> numbers;
    const std::string text = value.substr(0, 255);
    size_t pos = 0;
    while (pos <= text.size()) {
        const size_t end = text.find_first_of("',=", pos);
        const std::string piece = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (!piece.empty() && piece[0] == '\n') {
            break;
        }
        if (!piece.empty()) {
            numbers.push_back(TextToInt(piece));
        }
        if (end == std::string::npos) {
            break;
        }
        pos = end + 1;
    }
    if (numbers.size() != 9) {
        return 1;
    }
    config.first = numbers[0];
    config.flag = numbers[1] != 0;
    config.areaLeft = numbers[2];
    config.areaTop = numbers[3];
    config.areaRight = numbers[4];
    config.areaBottom = numbers[5];
    config.sensitivity = numbers[6];
    config.extra = numbers[7];
    config.threshold = numbers[8];
    config.hasFlag = true;
    return 0;
}

std::string ACTiAPI_DE::BuildMotionConfig(const MotionConfig& c)
{
    std::string out = std::to_string(c.first);
    if (c.hasFlag) {
        out += c.flag ? ",1" : ",0";
    }
    for (int32_t n : {c.areaLeft, c.areaTop, c.areaRight, c.areaBottom, c.sensitivity, c.extra, c.threshold}) {
        out += "," + std::to_string(n);
    }
    return out;
}

std::vector<int> ACTiAPI_DE::ParseObjMdRegion(const std::string& value)
{
    std::vector<int> out;
    size_t pos = 0;
    while (pos <= value.size()) {
        const size_t end = value.find_first_of("',", pos);
        const std::string piece = value.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (!piece.empty()) {
            out.push_back(TextToInt(piece));
        }
        if (end == std::string::npos) {
            break;
        }
        pos = end + 1;
    }
    out.resize(15, 0);
    return out;
}

std::string ACTiAPI_DE::JoinObjMdRegion(const std::vector<int>& region)
{
    std::string out;
    for (size_t i = 0; i < region.size(); ++i) {
        out += (i ? "," : "") + std::to_string(region[i]);
    }
    return out;
}

int ACTiAPI_DE::SetMotion(int /*sensitivity*/)
{
    if (m_DevCap.IsApiSpecified("ENABLE_MD_IN_SETMDPARAM")) {
        return 0;
    }
    std::map<std::string, std::string> params;
    const int ret = GetSetMotionMdParams(params);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to GetSetMotionMdParams.\n");
        return ret;
    }
    return m_DevCap.IsApiSpecified("OBJ_MD_CONFIG") ? SetObjMdRegion(params) : SetMotionConfig(params);
}

int ACTiAPI_DE::SetMDParam(const std::map<int, std::string>& mdParams)
{
    // Sensitivity and threshold both come from the recorder; without them nothing is sent.
    const auto sens = mdParams.find(1);
    const auto thres = mdParams.find(3);
    if (sens == mdParams.end() || thres == mdParams.end()) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Missing motion sensitivity or threshold.\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::map<std::string, std::string> params;
    if (m_DevCap.IsApiSpecified("ENABLE_MD_IN_SETMDPARAM")) {
        const int ret = GetSetMotionMdParams(params);
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to GetSetMotionMdParams.\n");
            return ret;
        }
    }
    params["Sens"] = sens->second;
    params["Thres"] = thres->second;
    if (m_DevCap.IsApiSpecified("OBJ_MD_CONFIG")) {
        return SetObjMdRegion(params);
    }
    return m_DevCap.IsApiSpecified("SET_MULTI_MD_REGION") ? SetMultiMotionConfig(params) : SetMotionConfig(params);
}

int ACTiAPI_DE::GetSetMotionMdParams(std::map<std::string, std::string>& params)
{
    std::map<std::string, std::string> values{{"VIDEO_RESOLUTION", ""}};
    const int ret = actide::ReadKeys(*this, actide::kEncoderPath, values);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to get VIDEO_RESOLUTION.\n");
        return ret;
    }
    const std::string& reso = values["VIDEO_RESOLUTION"];
    const size_t x = reso.find('x');
    if (x == std::string::npos || reso.empty()) {
        return 0;
    }
    const int width = TextToInt(reso.substr(1, x - 1));
    const int height = TextToInt(reso.substr(x + 1));
    params["X"] = "0";
    params["Y"] = "0";
    params["X1"] = std::to_string(width - 1);
    params["Y1"] = std::to_string(height - 1);
    params["blWinEn"] = "1";
    return 0;
}

int ACTiAPI_DE::SetMotionConfig(const std::map<std::string, std::string>& params)
{
    const std::string path = ActiDeMotionPath(*this, IsVideoServer(), m_Channel);
    std::map<std::string, std::string> values{{"MOTION_CONFIG", ""}};
    int ret = actide::ReadKeys(*this, path, values);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to get MOTION_CONFIG.\n");
        return ret;
    }
    MotionConfig config;
    if (ParseMotionConfig(values["MOTION_CONFIG"], config) != 0) {
        // No window read: nothing to rebuild and write back.
        ACTIDELOG(LOG_LEVEL_NOTICE, "Unusable MOTION_CONFIG [%s].\n", values["MOTION_CONFIG"].c_str());
        return RET_CAMAPI_FAIL;
    }
    config.ApplyParams(params);
    const std::string built = BuildMotionConfig(config);
    if (built == values["MOTION_CONFIG"]) {
        return 0;
    }
    ret = actide::WritePairs(*this, path, {{"MOTION_CONFIG", built}});
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set MOTION_CONFIG.\n");
        return ret;
    }
    return 0;
}

int ACTiAPI_DE::SetMultiMotionConfig(const std::map<std::string, std::string>& params)
{
    const std::string base = ActiDeMotionPath(*this, IsVideoServer(), m_Channel);
    std::string reply;
    int ret = actide::ReadText(*this, kit::QueryBuilder().AddName("MOTION_CONFIG").AppendTo(base), reply);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to get MOTION_CONFIG.\n");
        return ret;
    }
    actide::Pairs windows;
    bool blChanged = false;
    size_t pos = 0;
    while (pos < reply.size()) {
        size_t end = reply.find('\n', pos);
        if (end == std::string::npos) {
            end = reply.size();
        }
        std::string line = reply.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t at = line.find("MOTION_CONFIG=");
        if (at == std::string::npos) {
            continue;
        }
        std::string value = line.substr(at + std::strlen("MOTION_CONFIG="));
        if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') {
            value = value.substr(1, value.size() - 2);
        }
        MotionConfig config;
        if (ParseMotionConfig(value, config) != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Unusable MOTION_CONFIG [%s].\n", value.c_str());
            return RET_CAMAPI_FAIL;
        }
        config.ApplyParams(params);
        const std::string built = BuildMotionConfig(config);
        blChanged |= built != value;
        windows.emplace_back("MOTION_CONFIG", built);
    }
    if (!blChanged) {
        return 0;
    }
    ret = actide::WritePairs(*this, base, windows);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set MOTION_CONFIG.\n");
        return ret;
    }
    return 0;
}

int ACTiAPI_DE::SetObjMdRegion(const std::map<std::string, std::string>& params)
{
    const bool blRotation = m_DevCap.IsApiSpecified("MD_WITH_ROTATION");
    std::map<std::string, std::string> values;
    bool blRegion = false;
    for (const auto& kv : params) {
        if (kv.first == "Sens") {
            values["OBJ_MD_SEN"];
        } else {
            blRegion = true;
        }
    }
    if (blRegion) {
        values["OBJ_MD_REGION"];
    }
    if (blRotation) {
        values["IMAGE_ROTATION"];
        values["CUR_IMAGE_ROTATION"];
    }
    int ret = actide::ReadKeys(*this, actide::kEncoderPath, values);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to get OBJ_MD_SEN or OBJ_MD_REGION.\n");
        return ret;
    }
    bool blRotated = false;
    if (blRotation) {
        const std::string& cur = values["CUR_IMAGE_ROTATION"];
        blRotated = ActiDeRotationStep(!cur.empty() ? cur : values["IMAGE_ROTATION"]) != 0;
        values.erase("IMAGE_ROTATION");
        values.erase("CUR_IMAGE_ROTATION");
    }
    bool blChanged = false;
    const auto sens = params.find("Sens");
    if (values.count("OBJ_MD_SEN") && sens != params.end() && sens->second != values["OBJ_MD_SEN"]) {
        values["OBJ_MD_SEN"] = sens->second;
        blChanged = true;
    }
    if (values.count("OBJ_MD_REGION")) {
        std::vector<int> region = ParseObjMdRegion(values["OBJ_MD_REGION"]);
        if (params.count("blWinEn")) {
            region[1] = ActiDeParam(params, "blWinEn");
        }
        for (int i : {3, 4}) {
            if (region[i] <= 16) {
                region[i] = 16;
            }
        }
        if (params.count("Thres")) {
            region[5] = ActiDeParam(params, "Thres");
        }
        if (ActiDeHasCorners(params)) {
            const int x = ActiDeParam(params, "X");
            const int y = ActiDeParam(params, "Y");
            const int x1 = ActiDeParam(params, "X1");
            const int y1 = ActiDeParam(params, "Y1");
            region[6] = 4;
            // A quarter turn swaps the axes: the points take the other axis's keys.
            const int plain[4][2] = {{x, y}, {x1, y}, {x1, y1}, {x, y1}};
            const int turned[4][2] = {{y, x}, {y1, x}, {y1, x1}, {y, x1}};
            for (int p = 0; p < 4; ++p) {
                region[7 + 2 * p] = blRotated ? turned[p][0] : plain[p][0];
                region[8 + 2 * p] = blRotated ? turned[p][1] : plain[p][1];
            }
        }
        const std::string joined = JoinObjMdRegion(region);
        if (joined != values["OBJ_MD_REGION"]) {
            values["OBJ_MD_REGION"] = joined;
            blChanged = true;
        }
    }
    if (!blChanged) {
        return 0;
    }
    ret = actide::WritePairs(*this, actide::kEncoderPath, actide::Pairs(values.begin(), values.end()));
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set OBJ_MD_SEN or OBJ_MD_REGION.\n");
        return ret;
    }
    return 0;
}
