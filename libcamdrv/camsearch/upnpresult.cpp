#include "camsearch/upnpresult.h"

#include <strings.h>

#include <cctype>
#include <initializer_list>
#include <mutex>
#include <set>

#include "camsearch/camsearchprobe.h"
#include "camsearch/camsearchtext.h"
#include "utils/dputils.h"
#include "host/dputils_host.h"
#include "camsearch/namenormalize.h"
#include "owdebuglog.h"
#include "camsearch/upnpmodeltables.h"

using CamSearchText::After;
using CamSearchText::Contains;
using CamSearchText::CutBefore;
using CamSearchText::From;

namespace {

const int kUpnpCameraDevice = 1;

// What a vendor rule reads and writes.
struct UpnpNaming {
    const CAM_UPNP_RESULT& upnp;
    const std::string strLowerManu;
    std::string& strVendor;
    std::string& strModel;

    bool ManuHas(const char* szWord) const { return Contains(strLowerManu, szWord); }
    const std::string& Name() const { return upnp.strModelName; }
    const std::string& Number() const { return upnp.strModelNumber; }
    const std::string& Friendly() const { return upnp.strFriendlyName; }
};

// The text, or the replacement of the pair whose source equals it.
std::string Rewrite(const std::string& strText,
                    std::initializer_list<CamSearchText::TextPair> pairs)
{
    const char* szTo = CamSearchText::FindPair(pairs.begin(), pairs.end(), strText);
    return szTo ? szTo : strText;
}

struct UpnpRule {
    bool (*pfnTest)(const UpnpNaming& n);
    void (*pfnApply)(UpnpNaming& n);
};

void BrickcomModel(UpnpNaming& n)
{
    std::string strWork;
    if (n.Name() == "MD-H600Np-360") {
        strWork = n.Name();
    } else {
        strWork = n.Friendly().substr(0, n.Friendly().rfind('-'));
    }
    n.strModel = Rewrite(strWork, {{"MD-H600Np-360", "MD-H600Np-360 DN"},
                                   {"OSD-200Np", "OSD-200Np 30X"}});
}

void EdimaxModel(UpnpNaming& n)
{
    n.strVendor = "EDIMAX";
    std::string strModel = CutBefore(n.Name(), ' ');
    for (size_t i = 0; i < strModel.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(strModel[i]))) {
            if (i >= 2 && strModel[i - 1] != '-') {
                strModel.insert(i, "-");
            }
            break;
        }
    }
    n.strModel = strModel;
}

void AcumenModel(UpnpNaming& n)
{
    n.strVendor = "Acumen";
    std::string strModel = n.Name();
    const size_t first = strModel.find('-');
    if (first != std::string::npos) {
        const size_t second = strModel.find('-', first + 1);
        if (second != std::string::npos) {
            strModel.erase(second);
        }
    }
    n.strModel = Rewrite(strModel, {{"AiP-B24", "AiP-B24N"}, {"AiP-Y34", "AiP-Y34H"}});
}

void HjtModel(UpnpNaming& n)
{
    n.strVendor = "HJT";
    if (n.Name() == "ICF52") {
        n.strModel = "ICF520";
    } else if (Contains(n.Friendly(), "ICF610")) {
        n.strModel = "ICF610";
    } else if (n.Name() == "network camera") {
        n.strModel = n.Number();
    } else {
        n.strModel = n.Name();
    }
}

void EmptyManufacturerModel(UpnpNaming& n)
{
    n.strModel = n.Name();
    const std::string& strModel = n.strModel;
    if (Contains(strModel, "Y-cam")) {
        n.strVendor = "Y-cam";
        n.strModel = From(strModel, 6);
    } else if (Contains(strModel, "SMC")) {
        n.strVendor = "SMC";
    } else if (Contains(strModel, "TV-IP") || Contains(strModel, "TV-VS1")) {
        n.strVendor = "TRENDnet";
    } else if (Contains(strModel, "RS-NCI")) {
        n.strVendor = "RetailSupport";
    } else if (Contains(strModel, "SNC-L214M")) {
        n.strVendor = "SHANY";
    } else if (IsDynaColorModel(n.Number()) || IsDynaColorModel(strModel)) {
        n.strVendor = "DynaColor";
        if (IsDynaColorModel(n.Number())) {
            n.strModel = n.Number();
        }
    } else if (strModel == "NH820-20N5") {
        n.strVendor = "Sentry360";
    } else {
        for (const CAM_MODEL_ALIAS* pRow = g_CamModelAliasTable; pRow->szReportedModel[0];
             ++pRow) {
            if (strcasecmp(pRow->szReportedModel, strModel.c_str()) == 0) {
                n.strVendor = pRow->szVendor;
                n.strModel = pRow->szCatalogModel;
                break;
            }
        }
    }
}

// The vendor rules, in order; only the first one whose test holds is applied. Tests look at
// the answer and the lower-case manufacturer only, so earlier rules never change later tests.
const UpnpRule kUpnpRules[] = {
    // 1
    {[](const UpnpNaming& n) { return n.ManuHas("trendnet"); },
     [](UpnpNaming& n) { n.strModel = Contains(n.Number(), "TV-IP") ? n.Number() : n.Name(); }},
    // 2
    {[](const UpnpNaming& n) {
         const std::string& m = n.upnp.strManufacturer;
         return m == "IQinVision" || m == "Level One" || n.ManuHas("ipux") || m == "NetworkCamera";
     },
     [](UpnpNaming& n) { n.strModel = Rewrite(n.Name(), {{" FCS-5059", "FCS-5059"}}); }},
    // 3
    {[](const UpnpNaming& n) { return n.ManuHas("levelone"); },
     [](UpnpNaming& n) {
         for (const char* szModel :
              {"FCS-3072", "FCS-5101", "FCS-5104", "FCS-3303", "FCS-3306", "FCS-3307"}) {
             if (Contains(n.Name(), szModel)) {
                 n.strModel = n.Name();
                 return;
             }
         }
         n.strModel = n.Number();
     }},
    // 4
    {[](const UpnpNaming& n) { return n.ManuHas("hikvision"); },
     [](UpnpNaming& n) {
         n.strModel = n.Name();
         if (Contains(n.strModel, "HIKVISION")) {
             n.strModel = From(n.strModel, n.upnp.strManufacturer.size() + 1);
         }
         if (Contains(n.strModel, "CS-")) {
             n.strVendor = "Ezviz";
         }
         if (Contains(n.strModel, "IPC-")) {
             n.strVendor = "HiLook";
         }
     }},
    // 5
    {[](const UpnpNaming& n) { return n.ManuHas("brickcom"); }, BrickcomModel},
    // 6
    {[](const UpnpNaming& n) { return n.ManuHas("3s"); },
     [](UpnpNaming& n) { n.strModel = CutBefore(n.Name(), ' '); }},
    // 7
    {[](const UpnpNaming& n) {
         return n.upnp.strManufacturer == "A-Linking" || n.upnp.strManufacturer == "Alinking";
     },
     [](UpnpNaming& n) { n.strModel = CutBefore(n.Friendly(), ' '); }},
    // 8
    {[](const UpnpNaming& n) { return n.ManuHas("ingrasys"); },
     [](UpnpNaming& n) {
         n.strVendor = "iMege";
         n.strModel = n.Name();
     }},
    // 9
    {[](const UpnpNaming& n) { return n.ManuHas("abus"); },
     [](UpnpNaming& n) {
         n.strVendor = "ABUS";
         if (Contains(n.Friendly(), "TVIP31001")) {
             n.strModel = "TVIP31001";
         } else if (!Contains(n.Number(), "IP") && Contains(n.Name(), "IP")) {
             n.strModel = n.Name();
         } else {
             n.strModel = n.Number();
         }
     }},
    // 10
    {[](const UpnpNaming& n) { return n.ManuHas("avtech"); },
     [](UpnpNaming& n) {
         n.strVendor = "AVTECH";
         n.strModel = GetAvtechModelName(n.Number());
     }},
    // 11
    {[](const UpnpNaming& n) { return n.ManuHas("edimax"); }, EdimaxModel},
    // 12
    {[](const UpnpNaming& n) { return n.upnp.strManufacturer == "Skywatch"; },
     [](UpnpNaming& n) { n.strModel = CutBefore(n.Number(), ' '); }},
    // 13
    {[](const UpnpNaming& n) { return n.ManuHas("vivotek"); },
     [](UpnpNaming& n) {
         if (n.Number() == "TC5333") {
             n.strVendor = "Skywatch";
             n.strModel = "HomeCam";
         } else {
             n.strModel = n.Number();
         }
     }},
    // 14
    {[](const UpnpNaming& n) { return n.upnp.strManufacturer == "AMTK"; },
     [](UpnpNaming& n) {
         n.strVendor = "A-MTK";
         n.strModel = CutBefore(n.Name(), '-');
     }},
    // 15
    {[](const UpnpNaming& n) { return n.ManuHas("messoa"); },
     [](UpnpNaming& n) {
         n.strVendor = "Messoa";
         n.strModel = CutBefore(n.Number(), '-');
         if (n.strModel.empty()) {
             n.strModel = n.Name();
         }
     }},
    // 16
    {[](const UpnpNaming& n) { return n.ManuHas("grandstream"); },
     [](UpnpNaming& n) {
         n.strVendor = "Grandstream";
         n.strModel = Trim(n.Name(), " ");
     }},
    // 17
    {[](const UpnpNaming& n) { return n.strLowerManu == "generic"; },
     [](UpnpNaming& n) {
         n.strVendor = "PIXORD";
         n.strModel = n.Number();
     }},
    // 18
    {[](const UpnpNaming& n) { return n.ManuHas("bosch"); },
     [](UpnpNaming& n) {
         n.strVendor = "BOSCH";
         n.strModel = n.Name();
     }},
    // 19
    {[](const UpnpNaming& n) { return n.ManuHas("general"); },
     [](UpnpNaming& n) {
         if (Contains(n.upnp.strDeviceId, "dahua")) {
             n.strVendor = "DAHUA";
             n.strModel = After(n.Name(), "DH-");
         }
     }},
    // 20
    {[](const UpnpNaming& n) { return n.ManuHas("dahua"); },
     [](UpnpNaming& n) {
         n.strVendor = "DAHUA";
         n.strModel = GetDahuaModelName(After(n.Name(), "DH-"));
     }},
    // 21
    {[](const UpnpNaming& n) { return n.upnp.strManufacturer == "LILIN"; },
     [](UpnpNaming& n) {
         n.strModel = n.Name();
         if (Contains(n.strModel, "-")) {
             n.strModel = GetLilinModelName(CutBefore(n.strModel, '-'));
         }
     }},
    // 22
    {[](const UpnpNaming& n) { return Contains(n.Name(), "Y-cam"); },
     [](UpnpNaming& n) {
         n.strVendor = "Y-cam";
         if (Contains(n.Name(), "Y-cam Bullet HD720")) {
             n.strModel = "BULLET HD 720 V2";
         } else if (Contains(n.Name(), "Y-cam Bullet HD1080")) {
             n.strModel = "BULLET HD 1080 V2";
         } else if (Contains(n.Name(), "Cube HD720 White")) {
             n.strModel = "Cube HD720";
         }
     }},
    // 23
    {[](const UpnpNaming& n) { return n.ManuHas("shany"); },
     [](UpnpNaming& n) {
         n.strVendor = "SHANY";
         n.strModel = n.Name();
     }},
    // 24
    {[](const UpnpNaming& n) { return n.ManuHas("geovision"); },
     [](UpnpNaming& n) {
         n.strVendor = "GeoVision";
         n.strModel = CutBefore(n.Name(), '/');
     }},
    // 25
    {[](const UpnpNaming& n) { return Contains(n.Friendly(), "PT-112E"); },
     [](UpnpNaming& n) {
         n.strVendor = "EDIMAX";
         n.strModel = "PT-112E";
     }},
    // 26
    {[](const UpnpNaming& n) { return n.ManuHas("acumen"); }, AcumenModel},
    // 27
    {[](const UpnpNaming& n) { return n.ManuHas("ip_camera"); },
     [](UpnpNaming& n) {
         n.strVendor = "Nexcom";
         n.strModel = GetNexcomModelName(n.Number());
     }},
    // 28
    {[](const UpnpNaming& n) { return n.ManuHas("hi sharp"); },
     [](UpnpNaming& n) {
         n.strVendor = "HI-SHARP";
         n.strModel = n.Number();
     }},
    // 29
    {[](const UpnpNaming& n) { return n.ManuHas("sharp"); },
     [](UpnpNaming& n) {
         n.strVendor = "SHARP";
         n.strModel = n.Name();
     }},
    // 30
    {[](const UpnpNaming& n) { return n.ManuHas("sentry"); },
     [](UpnpNaming& n) {
         n.strVendor = "Sentry360";
         n.strModel = n.Number();
     }},
    // 31
    {[](const UpnpNaming& n) { return n.ManuHas("hjt"); }, HjtModel},
    // 32
    {[](const UpnpNaming& n) { return n.strLowerManu == "eneo"; },
     [](UpnpNaming& n) {
         n.strVendor = "Eneo";
         n.strModel = n.Name();
     }},
    // 33
    {[](const UpnpNaming& n) { return n.ManuHas("truen"); },
     [](UpnpNaming& n) {
         n.strVendor = "Truen";
         n.strModel = Trim(n.Number(), " ");
     }},
    // 34
    {[](const UpnpNaming& n) { return n.ManuHas("jsw"); },
     [](UpnpNaming& n) {
         n.strVendor = "SecuFirst";
         n.strModel = n.Number();
     }},
    // 35
    {[](const UpnpNaming& n) { return n.ManuHas("siqura") && IsDynaColorModel(n.Friendly()); },
     [](UpnpNaming& n) {
         n.strVendor = "DynaColor";
         n.strModel = n.Friendly();
     }},
    // 36
    {[](const UpnpNaming& n) { return n.ManuHas("milesight"); },
     [](UpnpNaming& n) {
         n.strVendor = "Milesight";
         n.strModel = n.Name();
     }},
    // 37
    {[](const UpnpNaming& n) { return n.ManuHas("diviotec"); },
     [](UpnpNaming& n) {
         n.strVendor = "DivioTec";
         if (n.Name() == "Network Camera" || n.Name() == "PTZ Network Camera") {
             n.strModel = CutBefore(n.Number(), '-');
         } else {
             n.strModel = n.Name();
         }
     }},
    // 38
    {[](const UpnpNaming& n) { return n.ManuHas("alphafinity"); },
     [](UpnpNaming& n) {
         n.strVendor = "Alphafinity";
         n.strModel = n.Name();
     }},
    // 39
    {[](const UpnpNaming& n) { return n.ManuHas("d-link"); },
     [](UpnpNaming& n) { n.strModel = GetDlinkModelName(n.Name(), n.Number()); }},
    // 40
    {[](const UpnpNaming& n) { return n.ManuHas("assmann electronic gmbh"); },
     [](UpnpNaming& n) {
         n.strVendor = "DIGITUS";
         n.strModel = After(n.Name(), "_");
     }},
    // 41
    {[](const UpnpNaming& n) { return n.ManuHas("smax"); },
     [](UpnpNaming& n) {
         n.strVendor = "SMAX";
         n.strModel = n.Name();
     }},
    // 42
    {[](const UpnpNaming& n) { return n.ManuHas("customer"); },
     [](UpnpNaming& n) {
         n.strVendor = "TVT";
         n.strModel = Rewrite(n.Name(), {{"9543E2", "TD-9543E2"}});
     }},
    // 43
    {[](const UpnpNaming& n) { return n.ManuHas("aver"); },
     [](UpnpNaming& n) {
         n.strVendor = "AVer";
         n.strModel = n.Name();
     }},
    // 44
    {[](const UpnpNaming& n) { return n.ManuHas("iqinvision"); },
     [](UpnpNaming& n) { n.strModel = n.Name(); }},
    // 45
    {[](const UpnpNaming& n) {
         return n.strLowerManu == "hanwha" || n.strLowerManu == "hanwha techwin";
     },
     [](UpnpNaming& n) {
         n.strVendor = "Hanwha";
         n.strModel = n.Number();
     }},
    // 46
    {[](const UpnpNaming& n) { return n.upnp.strManufacturer.empty(); }, EmptyManufacturerModel},
    // 47
    {[](const UpnpNaming& n) { return n.Name() == "O3FDP9"; },
     [](UpnpNaming& n) {
         n.strVendor = "Speco";
         n.strModel = n.Name();
     }},
    // 48
    {[](const UpnpNaming& n) { return n.ManuHas("oncam"); },
     [](UpnpNaming& n) {
         n.strVendor = "OncamGrandeye";
         n.strModel = Rewrite(n.Name(), {{"EVO-12NxD", "EVO-12NCD"},
                                         {"EVO-180WxD", "EVO-180WID"},
                                         {"EVO-05xxD", "EVO-05NCD"}});
     }},
    // 49
    {[](const UpnpNaming& n) { return n.ManuHas("mobotix"); },
     [](UpnpNaming& n) {
         n.strVendor = "MOBOTIX";
         n.strModel = Rewrite(n.Name(), {{"MOVE VD1A-4-IR", "Mx-VD1A-4-IR"}});
     }},
    // 50
    {[](const UpnpNaming& n) {
         return n.ManuHas("ipc") && n.Number() == "600111002-IPC-H1102";
     },
     [](UpnpNaming& n) {
         n.strVendor = "Chunda";
         n.strModel = "ISCDIPB550-MV";
     }},
    // 51
    {[](const UpnpNaming& n) { return n.ManuHas("ipc") && Contains(n.Name(), "HV-"); },
     [](UpnpNaming& n) {
         n.strVendor = "HVIEW";
         n.strModel = Rewrite(n.Name(), {{"HV-400G232G", "HV-500G2"}});
     }},
    // 52
    {[](const UpnpNaming& n) { return n.ManuHas("ipc") && Contains(n.Name(), "GW-"); },
     [](UpnpNaming& n) {
         n.strVendor = "GWSecurity";
         n.strModel = From(n.Name(), 3);
     }},
    // 53
    {[](const UpnpNaming& n) { return n.ManuHas("qctek"); },
     [](UpnpNaming& n) {
         n.strVendor = "QCTek";
         n.strModel = n.Name();
     }},
    // 54
    {[](const UpnpNaming& n) { return n.ManuHas("forenix"); },
     [](UpnpNaming& n) {
         n.strVendor = "NSS";
         n.strModel = Rewrite(n.Name(), {{"Device_4b", "NIPB-2065BM-M"}});
     }},
    // 55
    {[](const UpnpNaming&) { return true; },
     [](UpnpNaming& n) { n.strModel = n.Number(); }},
};

// Vendors whose devices report no usable MAC address.
const std::set<std::string>& VendorsWithoutMac()
{
    static const std::set<std::string> s_Vendors = {"Vivotek"};
    return s_Vendors;
}

bool IsHexText(const std::string& strText)
{
    for (char ch : strText) {
        if (!std::isxdigit(static_cast<unsigned char>(ch))) {
            return false;
        }
    }
    return true;
}

// Step 3 for a device that the catalog does not know: true when generic integration drives it.
bool IsGenericIntegrationCamera(CAM_SEARCH_INFO& camInfo, const CAM_UPNP_RESULT& upnp,
                                int devType)
{
    OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_DEBUG,
          "Unsupport model: [Vendor:%s, Model:%s], check for Generic integration.\n",
          camInfo.strCamVendor.c_str(), camInfo.strCamModel.c_str());
    if (upnp.strModelName == "IPC" && upnp.strModelNumber == "IPC") {
        camInfo.strCamVendor = Contains(upnp.strFriendlyName, "AMC") ? "AMCREST" : "DAHUA";
        camInfo.strCamModel = "Unknown";
    }
    if (devType != kUpnpCameraDevice) {
        return false;
    }
    const std::string& strVendor = camInfo.strCamVendor;
    if (strVendor == "AXIS" && !Contains(upnp.strModelDesc, "Camera")) {
        return false;
    }
    if (strVendor != "AXIS" && strVendor != "BOSCH" && strVendor != "HIKVISION" &&
        strVendor != "DAHUA" && strVendor != "AMCREST" && strVendor != "D-Link") {
        return false;
    }
    OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_DEBUG,
          "Camera: [Vendor:%s, Model:%s], support by Generic integration.\n", strVendor.c_str(),
          camInfo.strCamModel.c_str());
    return true;
}

// Step 4: the MAC address from the device identifier (or what stands in for it).
void SetMacAddress(CAM_SEARCH_INFO& camInfo, CAM_UPNP_RESULT& upnp)
{
    const std::string& strVendor = camInfo.strCamVendor;
    std::string& strDeviceId = upnp.strDeviceId;
    if (VendorsWithoutMac().count(strVendor)) {
        camInfo.strMac = "N/A";
    } else if (strVendor == "Y-CAM" || strVendor == "ITX") {
        camInfo.strMac = CamSearchText::Last(strDeviceId, 17);
    } else if (Contains(strVendor, "iMege")) {
        camInfo.strMac = upnp.strFriendlyName;
        if (strDeviceId.size() > 6) {
            camInfo.strMac = From(upnp.strFriendlyName, 6).substr(0, strDeviceId.size());
        }
    } else if (strVendor == "AMCREST" && !upnp.strSerialNum.empty()) {
        camInfo.strMac = upnp.strSerialNum;
    } else if (strDeviceId.size() >= 12) {
        if (strDeviceId.compare(strDeviceId.size() - 2, 2, "-0") == 0) {
            strDeviceId.erase(strDeviceId.size() - 2);
        }
        const std::string strDigits = CamSearchText::Last(strDeviceId, 12);
        camInfo.strMac = strDigits.size() == 12 && IsHexText(strDigits)
                             ? GetMacWithSymbol(strDigits)
                             : "N/A";
    }
    camInfo.strMac = CamSearchText::ToUpper(camInfo.strMac);
}

// Step 5: address, port and HTTPS from the presentation URL. False when it gives no address.
bool SetAddressAndPort(CAM_SEARCH_INFO& camInfo, CAM_UPNP_RESULT& upnp,
                       const std::string& strLowerManu)
{
    const std::string& strVendor = camInfo.strCamVendor;
    const std::string strAddress = upnp.szIP ? upnp.szIP : "";
    std::string& strUrl = upnp.strPresentationURL;
    if (strUrl == "/") {
        if (strVendor == "HIKVISION") {
            strUrl = upnp.strFriendlyName;
            const size_t blank = strUrl.find(' ');
            if (blank == std::string::npos) {
                return false;
            }
            strUrl = "http://" + strUrl.substr(blank + 1);
        } else if (strVendor == "iMege" || strLowerManu == "messoa" || strVendor == "Milesight" ||
                   strVendor == "Alphafinity" || strVendor == "OncamGrandeye") {
            strUrl = strAddress;
        }
    } else if (camInfo.strCamModel == "DGD1008") {
        strUrl = strAddress;
    }

    size_t hostStart;
    if (Contains(strUrl, "https://")) {
        camInfo.blHttps = true;
        hostStart = 8;
    } else if (Contains(strUrl, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    // The scheme is found anywhere in the text, but the host is taken at the fixed offset.
    const std::string strHostPart = From(strUrl, hostStart);
    const size_t slash = strHostPart.find('/');
    const size_t colon = strHostPart.find(':');
    // Only a ":" before the path separates a port; one inside the path is part of the path.
    if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) {
        camInfo.strIP = strHostPart.substr(0, colon);
        const size_t portEnd = slash == std::string::npos ? strHostPart.size() : slash;
        camInfo.nPort = CamSearchText::ParseDecimalInt(
            strHostPart.substr(colon + 1, portEnd - colon - 1));
    } else {
        camInfo.strIP = strHostPart.substr(0, slash);
        camInfo.nPort = 80;
    }
    return true;
}

}  // namespace

void ApplyUpnpVendorRules(CAM_SEARCH_INFO& camInfo, const CAM_UPNP_RESULT& upnpResult)
{
    UpnpNaming naming{upnpResult, CamSearchText::ToLower(upnpResult.strManufacturer),
                      camInfo.strCamVendor, camInfo.strCamModel};
    for (const UpnpRule& rule : kUpnpRules) {
        if (rule.pfnTest(naming)) {
            rule.pfnApply(naming);
            return;
        }
    }
}

bool IsValidCamInfo(const CAM_SEARCH_INFO& camInfo)
{
    if (camInfo.strCamVendor == "Korvanto" && camInfo.strOperationMode.empty()) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_DEBUG, "Invalid cam info of %s [%s]\n",
              camInfo.strCamVendor.c_str(), camInfo.strCamModel.c_str());
        return false;
    }
    return true;
}

int GenDeviceInfoByUpnpResult(CAM_SEARCH_INFO& camInfo, CAM_UPNP_RESULT& upnpResult, int devType)
{
    const std::string strLowerManu = CamSearchText::ToLower(upnpResult.strManufacturer);
    OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_DEBUG,
          "Searched Vendor: %s, ModelNumber:%s, ModelName:%s, FriendlyName:%s, ip:%s, Serial "
          "number: %s, WiFiSSID: %s, Operatrion Mode: %s\n",
          upnpResult.strManufacturer.c_str(), upnpResult.strModelNumber.c_str(),
          upnpResult.strModelName.c_str(), upnpResult.strFriendlyName.c_str(),
          upnpResult.szIP ? upnpResult.szIP : "", upnpResult.strSerialNum.c_str(),
          upnpResult.strWifiSSID.c_str(), upnpResult.strOperationMode.c_str());
    camInfo.strCamVendor = upnpResult.strManufacturer;
    camInfo.blFound = false;
    camInfo.blActivated = upnpResult.blActivated;
    camInfo.strSerialNum = upnpResult.strSerialNum;
    camInfo.strWifiSSID = upnpResult.strWifiSSID;
    camInfo.strOperationMode = upnpResult.strOperationMode;

    ApplyUpnpVendorRules(camInfo, upnpResult);

    if (GetRealVendorDeviceName(camInfo.strCamVendor, camInfo.strCamModel, devType)) {
        camInfo.blFound = true;
    } else if (!IsGenericIntegrationCamera(camInfo, upnpResult, devType)) {
        return -1;
    }
    SetMacAddress(camInfo, upnpResult);
    if (!SetAddressAndPort(camInfo, upnpResult, strLowerManu)) {
        return -1;
    }
    return IsValidCamInfo(camInfo) ? 0 : -1;
}

int GenCamInfoByUpnpResult(CAM_SEARCH_INFO& camInfo, CAM_UPNP_RESULT& upnpResult)
{
    return GenDeviceInfoByUpnpResult(camInfo, upnpResult, kUpnpCameraDevice);
}
