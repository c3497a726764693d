#include "capmodel/captable.h"

#include <json/json.h>

#include "capmodel/devicecap.h"

std::string GetCamCapTable(const std::string& strVendor, const std::string& strModel,
                           const std::string& strFirmware, const std::string& strCapPath)
{
    DeviceCap cap;
    Json::Value jsonOptions(Json::objectValue);
    jsonOptions["vendor"] = strVendor;
    jsonOptions["model"] = strModel;
    jsonOptions["firmware"] = strFirmware;
    if (cap.Load(1, jsonOptions, strCapPath) != 0) {
        return "";
    }
    return GenCamCapTable(cap);
}

int GetVideoOffset(std::string strVendor, std::string strModel, std::string,
                   std::string strCapPath)
{
    std::string strApi;
    {
        DeviceCap cap;
        Json::Value jsonOptions(Json::objectValue);
        jsonOptions["vendor"] = strVendor;
        jsonOptions["model"] = strModel;
        if (cap.Load(1, jsonOptions, strCapPath) == 0) {
            strApi = cap.GetAPIName();
        }
    }
    if (strVendor == "i-Pro (Panasonic)" && strModel == "WV-NW960") {
        return 26;
    }
    if (strApi == "ipuxfw1" || strApi == "ipux5m") {
        return 28;
    }
    return 0;
}
