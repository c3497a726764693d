// The Dahua camera model: the image tables of speed domes and of the RPC2 image models.
#include "dahuamodel.h"

namespace owtest {

namespace {

// Three configuration profiles of one input, each a copy of `profile`.
Json::Value Profiles(const Json::Value& profile)
{
    Json::Value out(Json::arrayValue);
    for (int p = 0; p < 3; ++p) {
        out.append(profile);
    }
    return out;
}

}  // namespace

void DahuaModel::AddSdCamTables(int inputs)
{
    Json::Value mode(Json::arrayValue);
    Json::Value exposure(Json::arrayValue);
    Json::Value dayNight(Json::arrayValue);
    Json::Value control(Json::arrayValue);
    Json::Value rotate(Json::arrayValue);
    for (int i = 0; i < inputs; ++i) {
        Json::Value m;
        m["Config"].append(0);
        m["ConfigEx"] = "Day";
        m["Mode"] = 1;
        m["SunRise"] = "06:00:00";
        mode.append(m);
        Json::Value e;
        e["AntiFlicker"] = i;
        e["Compensation"] = 50;
        exposure.append(Profiles(e));
        Json::Value d;
        d["Mode"] = "Color";
        d["Type"] = "Electron";
        dayNight.append(Profiles(d));
        Json::Value c;
        c["Flip"] = false;
        c["Mirror"] = false;
        c["Rotate90"] = 0;
        c["Stable"] = i;
        control.append(c);
        Json::Value r;
        r["Flip"] = false;
        rotate.append(Profiles(r));
    }
    SetTable("VideoInMode", mode);
    SetTable("VideoInExposure", exposure);
    SetTable("VideoInDayNight", dayNight);
    SetTable("VideoImageControl", control);
    SetTable("VideoInRotate", rotate);
}

void DahuaModel::RefuseRpcWrite(const std::string& table)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RpcRefused.insert(table);
}

}  // namespace owtest
