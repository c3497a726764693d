// The camera rig of the event detection and I/O tests: the events fixture, RPC2 on, the
// model's quirk flags and the driver's channel set by the case.
//
//   EventRig t("SET_DET_BY_WEB", "2");
//   EXPECT_EQ(0, t.rig.api.SetTamperingDet());
#pragma once

#include <map>
#include <string>

#include "dahuacamrig.h"
#include "utils/dputils.h"

class EventDriver : public DahuaUnderTest {
public:
    using DahuaUnderTest::DahuaUnderTest;
    void SetChannel(const std::string& channel) { m_Channel = channel; }
};

struct EventRig : CamRigOf<EventDriver> {
    explicit EventRig(const std::string& flags = "", const std::string& channel = "1",
                      std::map<std::string, std::string> cap = {})
        : CamRigOf<EventDriver>("dahua/events.json", true)
    {
        cap["api_specific"] = flags;
        rig.Cap(cap);
        rig.api.SetChannel(channel);
    }
    // One member of a table entry ("MotionDetect", 0, "Enable").
    Json::Value At(const std::string& table, Json::ArrayIndex entry, const std::string& path) const
    {
        bool missing = false;
        Json::Value t = cam.Table(table);
        return GetJsonValueByPath(t[entry], path, missing, false);
    }
};

// The motion region of a window: its 18 rows, each the bit mask `value`.
inline Json::Value RegionRows(int value)
{
    Json::Value rows(Json::arrayValue);
    for (int i = 0; i < 18; ++i) {
        rows.append(value);
    }
    return rows;
}

// A week with every period off.
inline Json::Value WeekOff()
{
    Json::Value week = DAHUAAPI::GetDefaultTimeSection();
    for (Json::Value& day : week) {
        day[0] = "0 00:00:00-23:59:59";
    }
    return week;
}
