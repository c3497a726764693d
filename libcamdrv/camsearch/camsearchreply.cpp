#include "camsearch/camsearchreply.h"

#include <json/json.h>

#include <list>
#include <map>
#include <utility>

#include "camsearch/camsearchjson.h"
#include "camsearch/camsearchtext.h"
#include "utils/dputils.h"
#include "host/dputils_host.h"
#include "camsearch/namenormalize.h"
#include "owdebuglog.h"

namespace {

const int kCameraDevice = 1;

using CamSearchJson::Member;

bool HasMembers(const Json::Value& object, std::initializer_list<const char*> keys)
{
    for (const char* szKey : keys) {
        if (!Member(object, szKey)) {
            return false;
        }
    }
    return true;
}

std::string MemberText(const Json::Value& object, const char* szKey)
{
    const Json::Value* pValue = Member(object, szKey);
    return pValue ? CamSearchJson::Text(*pValue) : std::string();
}

int MemberInt(const Json::Value& object, const char* szKey)
{
    const Json::Value* pValue = Member(object, szKey);
    return pValue ? CamSearchJson::Int(*pValue) : 0;
}

bool MemberBool(const Json::Value& object, const char* szKey)
{
    const Json::Value* pValue = Member(object, szKey);
    return pValue && CamSearchJson::Bool(*pValue);
}

// JsonParse of a reply, with the success-member check and comment collection on; a text that
// is not JSON (also one nested deeper than the reader allows) gives -1.
int ParseReplyJson(std::string strText, Json::Value& root)
{
    return JsonParse(strText, root, true, true);
}

// The marker before the JSON of an own camera's reply.
const char kActivatedMarker[] = "ActivatedKorvcam:";
const char kMarker[] = "Korvcam:";

}  // namespace

int ParseHdsTextToCamInfo(CAM_SEARCH_INFO& camInfo, const std::string& strData)
{
    std::map<std::string, std::string> keyValues;
    for (const std::string& strLine : String2StrList(strData, "\r\n")) {
        std::pair<std::string, std::string> keyValue = String2StrPair(strLine, "=");
        if (!keyValue.first.empty()) {
            keyValues.emplace(std::move(keyValue));  // the first value of a key stays
        }
    }
    camInfo.strCamVendor = keyValues["C_Vendor"];
    if (camInfo.strCamVendor == "EN") {
        camInfo.strCamVendor = "Eminent";
    }
    camInfo.strCamModel = keyValues["Device-Name"];
    camInfo.strIP = keyValues["IP"];
    camInfo.strMac = keyValues["MAC"];
    camInfo.nPort = CamSearchText::ParseDecimalInt(keyValues["Http-Port"]);
    camInfo.blFound = true;
    return GetRealVendorDeviceName(camInfo.strCamVendor, camInfo.strCamModel, kCameraDevice) ? 0
                                                                                             : -1;
}

int ParseBeseyeJsonToCamInfo(CAM_SEARCH_INFO& camInfo, const std::string& strData)
{
    Json::Value root;
    if (ParseReplyJson(strData, root) == -1) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO,
              "Parse UDP recv data to json failed. [%s]\n", strData.c_str());
        return -1;
    }
    const Json::Value* pData = Member(root, "data");
    const Json::Value* pSource = Member(root, "source");
    if (!pData || !pSource || !Member(*pSource, "mac") ||
        !HasMembers(*pData, {"model", "ip", "http_port"})) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO,
              "Does not contain required cam info.\n");
        return -1;
    }
    std::string strModel = MemberText(*pData, "model");
    std::string strVendor;
    if (CamSearchText::Contains(strModel, "BES-")) {
        strVendor = "Beseye";
        if (strModel == "BES-ES2") {
            strModel = "BeseyeCam";
        } else if (strModel == "BES-PRO-S") {
            strModel = "BeseyeCam-Next";
        }
    } else if (CamSearchText::Contains(strModel, "TVIP")) {
        strVendor = "ABUS";
    }
    camInfo.strCamVendor = strVendor;
    camInfo.strCamModel = strModel;
    camInfo.strIP = MemberText(*pData, "ip");
    camInfo.strMac = GetMacWithSymbol(MemberText(*pSource, "mac"));
    camInfo.nPort = MemberInt(*pData, "http_port");
    camInfo.blFound = true;
    return 0;
}

int ParseKorvcamJsonToCamInfo(CAM_SEARCH_INFO& camInfo, const std::string& strData)
{
    // The marker stands at the start of the reply; the JSON text follows it.
    std::string strJson;
    if (CamSearchText::Contains(strData, kActivatedMarker)) {
        strJson = CamSearchText::From(strData, sizeof(kActivatedMarker) - 1);
    } else if (CamSearchText::Contains(strData, kMarker)) {
        strJson = CamSearchText::From(strData, sizeof(kMarker) - 1);
    } else {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_DEBUG, "Recv data not from korvcam.\n");
        return -1;
    }
    Json::Value root;
    if (ParseReplyJson(strJson, root) == -1) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_DEBUG,
              "Parse Korvcam UDP recv data to json failed. [%s]\n", strJson.c_str());
        return -1;
    }
    if (!HasMembers(root, {"Model", "SN", "MAC", "HttpPort", "HttpsPort", "HttpsEnabled",
                           "HttpsCA", "OperationMode", "blActivated"})) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_DEBUG,
              "Does not contain required cam info.\n");
        return -1;
    }
    camInfo.strCamVendor = "Korvanto";
    camInfo.strSerialNum = MemberText(root, "SN");
    camInfo.strCamModel = MemberText(root, "Model");
    camInfo.strMac = MemberText(root, "MAC");
    camInfo.blHttps = MemberBool(root, "HttpsEnabled") && MemberBool(root, "HttpsCA");
    camInfo.nPort = MemberInt(root, camInfo.blHttps ? "HttpsPort" : "HttpPort");
    camInfo.blActivated = MemberBool(root, "blActivated");
    camInfo.blFound = true;
    camInfo.strWifiSSID = MemberText(root, "WiFiSSID");
    camInfo.strOperationMode = MemberText(root, "OperationMode");
    return 0;
}

int GenCamInfoByUDPRecvData(CAM_SEARCH_INFO& camInfo, std::string strData, int nSearchType)
{
    int ret = -1;
    switch (nSearchType) {
    case CAM_SEARCH_TYPE_JSON_MAC:
        ret = ParseBeseyeJsonToCamInfo(camInfo, strData);
        break;
    case CAM_SEARCH_TYPE_HDS:
        // Named by its own step already; naming the catalog's names again would run the
        // rules on their own output (for example an ACTi "KCM-5611" would become "KCM-").
        ret = ParseHdsTextToCamInfo(camInfo, strData);
        if (ret != 0) {
            OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_DEBUG,
                  "Find not support camera: [CamInfo.strCamVendor: %s, CamInfo.strCamModel "
                  "%s].\n",
                  camInfo.strCamVendor.c_str(), camInfo.strCamModel.c_str());
        }
        return ret;
    case CAM_SEARCH_TYPE_KORVCAM:
        ret = ParseKorvcamJsonToCamInfo(camInfo, strData);
        break;
    default:
        break;
    }
    if (!GetRealVendorDeviceName(camInfo.strCamVendor, camInfo.strCamModel, kCameraDevice)) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_DEBUG,
              "Find not support camera: [CamInfo.strCamVendor: %s, CamInfo.strCamModel %s].\n",
              camInfo.strCamVendor.c_str(), camInfo.strCamModel.c_str());
        return -1;
    }
    return ret;
}
