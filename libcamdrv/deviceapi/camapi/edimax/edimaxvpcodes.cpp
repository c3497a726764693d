// Edimax VP driver: the camera's resolution, quality and switch codes.
#include <list>

#include "commonutils.h"
#include "deviceapi/camapi/edimax/edimaxvpapi.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

namespace {
const kit::ValueMap kVpResoCodes = kit::ValueMap::Texts({
    {"176x144", "13"},  {"320x240", "1"},    {"640x480", "0"},     {"720x480", "3"},
    {"1280x720", "5"},  {"1280x960", "16"},  {"1920x1080", "17"},  {"2048x1536", "19"},
});
const kit::ValueMap kVpQualityCodes = kit::ValueMap::Texts({{"1", "0"}, {"2", "1"}, {"3", "2"}, {"4", "3"}, {"5", "4"}});
}  // namespace

std::string EDIMAXAPI_VP::ConvertReso(const std::string& text, bool blToCode)
{
    return blToCode ? kVpResoCodes.TextToCam(text) : kVpResoCodes.TextToRec(text);
}

std::string EDIMAXAPI_VP::GetQualityCode(const std::string& quality)
{
    return kVpQualityCodes.TextToCam(quality);
}

std::string EDIMAXAPI_VP::GetRateCtrlText(int mode)
{
    return mode == 1 ? "vbr" : "cbr";
}

std::string EDIMAXAPI_VP::GetOnOffText(bool blOn)
{
    return blOn ? "on" : "off";
}

bool EDIMAXAPI_VP::IsResoHeightWithin(const std::string& resoCode, int limit)
{
    const std::string reso = ConvertReso(resoCode, false);
    const size_t x = reso.find('x');
    const int height = (x == std::string::npos) ? 0 : TextToInt(reso.substr(x + 1));
    return limit >= height;
}

std::string EDIMAXAPI_VP::GetMjpegResoBound(bool blLast, int stmNo)
{
    StreamCap* stmCap = m_DevCap.GetStmCap(0, "", stmNo, "", 0, "");
    if (stmCap == nullptr) {
        return "";
    }
    const std::list<std::string> resos = stmCap->GetResoList(VDO_TYPE_MJPEG);
    if (resos.empty()) {
        return "";
    }
    return blLast ? resos.back() : resos.front();
}

bool EDIMAXAPI_VP::AssignIfChanged(std::string& value, const std::string& wanted)
{
    if (value == wanted) {
        return false;
    }
    value = wanted;
    return true;
}
