// The Dahua camera model: the tables of the recorder's camera parameters.
#include "dahuamodel.h"

namespace owtest {

void DahuaModel::AddCamParamTables()
{
    Json::Value ntp;
    ntp["Enable"] = false;
    ntp["Address"] = "clock.example.com";
    ntp["Port"] = 37;
    ntp["TimeZone"] = 0;
    ntp["UpdatePeriod"] = 10;
    SetTable("NTP", ntp);

    Json::Value smart(Json::arrayValue);
    Json::Value widget(Json::arrayValue);
    Json::Value control(Json::arrayValue);
    for (int ch = 0; ch < 2; ++ch) {
        smart[ch]["Enable"] = "off";
        for (const char* title : {"TimeTitle", "ChannelTitle"}) {
            widget[ch][title]["EncodeBlend"] = false;
            widget[ch][title]["PreviewBlend"] = true;
        }
        control[ch]["Flip"] = false;
        control[ch]["Mirror"] = false;
        control[ch]["Rotate90"] = 0;
    }
    SetTable("SmartEncode", smart);
    SetTable("VideoWidget", widget);
    SetTable("VideoImageControl", control);

    Json::Value group;
    group["AntiFlicker"] = 1;
    group["DayNightColor"] = 1;
    group["Flip"] = false;
    group["Mirror"] = false;
    group["Rotate90"] = 0;
    Json::Value options = group;
    options["NormalOptions"] = group;
    options["NightOptions"] = group;
    Json::Value inOptions(Json::arrayValue);
    inOptions.append(options);
    SetTable("VideoInOptions", inOptions);
}

}  // namespace owtest
