// AXISAPI_V5: the recorder's motion regions as motion windows of the camera, with the rotation
// between the camera's and the recorder's coordinates, and the add and remove requests of
// parameter groups.
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/kit/querybuilder.h"
#include "utils/textint.h"

namespace {

using Roi = std::map<int, std::string>;
using RoiList = std::map<int, Roi>;

enum RoiField {
    kName = 0,
    kSource = 1,
    kType = 2,
    kLeft = 3,
    kRight = 4,
    kTop = 5,
    kBottom = 6,
    kObjectSize = 7,
    kSensitivity = 8,
    kHistory = 11,
};

// Window parameters by record field, in the order the list read asks for them.
const std::pair<int, const char*> kWindowFields[] = {
    {kName, ".Name"},   {kSource, ".ImageSource"}, {kType, ".WindowType"},     {kLeft, ".Left"},
    {kRight, ".Right"}, {kTop, ".Top"},            {kBottom, ".Bottom"},       {kObjectSize, ".ObjectSize"},
    {kSensitivity, ".Sensitivity"},                {kHistory, ".History"},
};

// The record of window k from the values read ("Motion.M<k>" + suffix).
Roi RecordOf(const vapix::ParamMap& values, const std::string& prefix)
{
    Roi roi;
    for (const auto& f : kWindowFields) {
        const auto it = values.find(prefix + f.second);
        const std::string value = it == values.end() ? "" : it->second;
        if (f.first == kType) {
            if (value == "include" || value == "exclude") {
                roi[kType] = value == "include" ? "0" : "1";
            }
        } else {
            roi[f.first] = value;
        }
    }
    return roi;
}

// "include" for 0 (and an empty or non-numeric text), "exclude" for 1, none for other numbers.
std::string WindowTypeText(const std::string& field)
{
    const int64_t type = TextToInt64(field);
    return type == 0 ? "include" : type == 1 ? "exclude" : "";
}

}  // namespace

bool AXISAPI_V5::IsMultiChannelRoi() const
{
    int n = 0;
    return m_DevCap.GetApiSpecifiedVal("MULTI_CHANNEL_ROI", n) && n > 0;
}

int AXISAPI_V5::AddParams(const std::map<std::string, std::string>& params, std::string& reply)
{
    kit::QueryBuilder q;
    q.Add("action", "add").AddAll(params);
    return SendQuery(q.AppendTo("/axis-cgi/admin/param.cgi"), reply, 60);
}

int AXISAPI_V5::RemoveParams(const std::map<std::string, std::string>& params, std::string& reply)
{
    kit::QueryBuilder q;
    q.Add("action", "remove").AddAll(params);
    return SendQuery(q.AppendTo("/axis-cgi/admin/param.cgi"), reply, 60);
}

int AXISAPI_V5::CamRoi2OwrRoi(std::map<int, std::map<int, std::string>>& rois, bool blToCamera)
{
    if (m_DevCap.GetVideoRotationList().empty()) {
        return 0;
    }
    std::string rotation;
    const int ret = vapix::GetParam(*this, "Image.I0.Appearance.Rotation", rotation, false);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Get parameter[Image.I0.Appearance.Rotation] error. (%d)\n", ret);
        return ret;
    }
    // A quarter turn one way is undone by the turn the other way: 90 to the camera is 270 back.
    std::string turn = rotation;
    if (!blToCamera && (rotation == "90" || rotation == "270")) {
        turn = rotation == "90" ? "270" : "90";
    }
    for (auto& kv : rois) {
        Roi& roi = kv.second;
        if (!roi.count(kLeft) || !roi.count(kRight) || !roi.count(kTop) || !roi.count(kBottom)) {
            AXISLOG(LOG_LEVEL_NOTICE, "RoiListMap[%d] have no enougth position info for converting.\n", kv.first);
        }
        const int64_t l = TextToInt64(roi[kLeft]);
        const int64_t r = TextToInt64(roi[kRight]);
        const int64_t t = TextToInt64(roi[kTop]);
        const int64_t b = TextToInt64(roi[kBottom]);
        int64_t edges[4] = {l, r, t, b};
        if (turn == "90") {
            edges[0] = t, edges[1] = b, edges[2] = 9999 - r, edges[3] = 9999 - l;
        } else if (turn == "180") {
            edges[0] = 9999 - r, edges[1] = 9999 - l, edges[2] = 9999 - b, edges[3] = 9999 - t;
        } else if (turn == "270") {
            edges[0] = 9999 - b, edges[1] = 9999 - t, edges[2] = l, edges[3] = r;
        }
        roi[kLeft] = std::to_string(edges[0]);
        roi[kRight] = std::to_string(edges[1]);
        roi[kTop] = std::to_string(edges[2]);
        roi[kBottom] = std::to_string(edges[3]);
    }
    return 0;
}

int AXISAPI_V5::GetRoiList(std::map<int, std::map<int, std::string>>& rois)
{
    int quirkCount = 0;
    const bool multi = m_DevCap.GetApiSpecifiedVal("MULTI_CHANNEL_ROI", quirkCount);
    std::map<int, int> info = m_DevCap.GetMotionRoiInfo();
    const int count = multi ? quirkCount : (info.count(2) ? info[2] : 0);
    rois.clear();
    if (!info.count(2) || info[2] < 1) {
        AXISLOG(LOG_LEVEL_NOTICE, "There is no region num cap in this camera.\n");
        return RET_CAMAPI_NO_CAPABILITY;
    }
    vapix::ParamMap values;
    for (int i = 0; i < count; ++i) {
        for (const auto& f : kWindowFields) {
            values["Motion.M" + std::to_string(i) + f.second];
        }
    }
    int ret = vapix::GetParams(*this, "Motion", values, true);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Get parameter[%s] error. (%d)\n", "Motion", ret);
        return ret;
    }
    const std::string source = ImageSource();
    for (int i = 0; i < count; ++i) {
        const std::string prefix = "Motion.M" + std::to_string(i);
        if ((multi && values[prefix + ".ImageSource"] != source) || values[prefix + ".WindowType"].empty()) {
            continue;
        }
        rois[i] = RecordOf(values, prefix);
    }
    ret = CamRoi2OwrRoi(rois, false);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_NOTICE, "Convert camera ROI position to OWR ROI positon by rotation info failed.\n");
    }
    return ret;
}

int AXISAPI_V5::SetRoiList(std::map<int, std::map<int, std::string>> rois)
{
    int ret = CamRoi2OwrRoi(rois, true);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_NOTICE, "Convert OWR ROI position to camera ROI positon by rotation info failed.\n");
        return ret;
    }
    vapix::ParamMap params;
    for (auto& kv : rois) {
        const std::string p = "Motion.M" + std::to_string(kv.first);
        Roi& roi = kv.second;
        if (roi.count(kName)) {
            params[p + ".Name"] = roi[kName];
        }
        if (IsMultiChannelRoi()) {
            params[p + ".ImageSource"] = ImageSource();
        } else if (roi.count(kSource)) {
            params[p + ".ImageSource"] = roi[kSource];
        }
        if (roi.count(kType) && !WindowTypeText(roi[kType]).empty()) {
            params[p + ".WindowType"] = WindowTypeText(roi[kType]);
        }
        for (const auto& f : kWindowFields) {
            if (f.first >= kLeft && roi.count(f.first)) {
                params[p + f.second] = roi[f.first];
            }
        }
    }
    ret = vapix::SetParams(*this, params);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Set parameter error. (%d)\n", ret);
    }
    return ret;
}

int AXISAPI_V5::AddRoi(std::map<int, std::string>& roi, int& id)
{
    int combined = 0;
    if (m_DevCap.GetApiSpecifiedVal("COMBINED_CH_NUM", combined) && std::to_string(combined) == CameraNo()) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    vapix::ParamMap params{{"group", "Motion"}, {"template", "motion"}};
    if (roi.count(kType) && !WindowTypeText(roi[kType]).empty()) {
        params["Motion.M.WindowType"] = WindowTypeText(roi[kType]);
    }
    if (IsMultiChannelRoi()) {
        params["Motion.M.ImageSource"] = ImageSource();
    } else if (roi.count(kSource)) {
        params["Motion.M.ImageSource"] = roi[kSource];
    }
    const std::pair<int, const char*> sent[] = {
        {kName, "Motion.M.Name"}, {kLeft, "Motion.M.Left"}, {kRight, "Motion.M.Right"},
        {kTop, "Motion.M.Top"},   {kBottom, "Motion.M.Bottom"},
    };
    for (const auto& f : sent) {
        if (roi.count(f.first)) {
            params[f.second] = roi[f.first];
        }
    }
    std::string reply;
    int ret = AddParams(params, reply);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Add parameter error(%d).\n", ret);
        return ret;
    }
    char first[32] = "";
    char second[32] = "";
    int number = 0;
    if (sscanf(reply.c_str(), "%31s %31s", first, second) != 2 || strcasecmp(second, "OK") != 0 ||
        sscanf(first, "%*[M]%d", &number) != 1) {
        AXISLOG(LOG_LEVEL_INFO, "Add ROI failed: %s\n", reply.c_str());
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    id = number;
    const std::string group = "Motion.M" + std::to_string(number);
    vapix::ParamMap values;
    for (const auto& f : kWindowFields) {
        values[group + f.second];
    }
    ret = vapix::GetParams(*this, group, values, false);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Get parameter[%s] failed. (%d)\n", group.c_str(), ret);
        return ret;
    }
    RoiList list{{number, RecordOf(values, group)}};
    ret = CamRoi2OwrRoi(list, false);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_NOTICE, "Convert camera ROI position to OWR ROI positon by rotation info failed.\n");
        return ret;
    }
    roi = list[number];
    return 0;
}

int AXISAPI_V5::DelRoi(std::list<int> ids)
{
    if (ids.empty()) {
        return RET_CAMAPI_FAIL;
    }
    int ret = 0;
    for (int number : ids) {
        std::string reply;
        ret = RemoveParams({{"group", "Motion.M" + std::to_string(number)}}, reply);
        if (ret != 0) {
            AXISLOG(LOG_LEVEL_INFO, "Del parameter error(%d).\n", ret);
            continue;
        }
        while (!reply.empty() && (reply.back() == '\n' || reply.back() == '\r')) {
            reply.pop_back();  // the camera ends its answer with a line break
        }
        if (reply != "OK") {
            AXISLOG(LOG_LEVEL_INFO, "Del ROI failed: %s\n", reply.c_str());
            ret = RET_CAMAPI_RESPONSE_ERROR;
        }
    }
    return ret;
}
