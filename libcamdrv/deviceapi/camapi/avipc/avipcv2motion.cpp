// The second-generation AVIPC motion window: window 0 of the driver's own over the whole
// image, with the recorder's sensitivity and object size.
#include "deviceapi/camapi/avipc/avipcparam.h"
#include "deviceapi/camapi/avipc/avipcv2api.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/textint.h"

namespace {

const char kAvipc2WindowName[] = "ow_md_win";

}  // namespace

int AVIPCAPI_V2::CheckMotionWindow()
{
    std::string name;
    if (avipc::GetParam(*this, "Motion.M0.Name", name) != 0) {
        return 2;
    }
    return name == kAvipc2WindowName ? 0 : 1;
}

int AVIPCAPI_V2::SetMotion(int)
{
    const int state = CheckMotionWindow();
    if (state == 0) {
        return 0;
    }
    kit::QueryBuilder query;
    query.Add("action", state == 1 ? "update" : "add")
        .Add("group", "Motion")
        .Add("template", "motion")
        .Add("Motion.M0.Name", kAvipc2WindowName)
        .Add("Motion.M0.Top", "0")
        .Add("Motion.M0.Left", "0")
        .Add("Motion.M0.Bottom", "9999")
        .Add("Motion.M0.Right", "9999")
        .Add("Motion.M0.ImageSource", "0");
    return kit::Get(*this, query.AppendTo(avipc::kParamCgi));
}

int AVIPCAPI_V2::SetMDParam(const std::map<int, std::string>& params)
{
    const auto sens = params.find(1);
    const auto size = params.find(4);
    if (sens == params.end() || size == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;  // both values are needed; nothing is sent
    }
    const int sensitivity = TextToInt(sens->second);
    const int objectSize = TextToInt(size->second);
    kit::ParamEdit edit(*this, avipc::GroupPage("Motion.M0"));
    std::string current;
    for (const char* key : {"Motion.M0.Sensitivity", "Motion.M0.ObjectSize"}) {
        const int ret = edit.Current(key, current);
        if (ret != 0) {
            return ret;
        }
    }
    if (sensitivity >= 0) {
        edit.Want("Motion.M0.Sensitivity", std::to_string(sensitivity));
    }
    if (objectSize >= 0) {
        edit.Want("Motion.M0.ObjectSize", std::to_string(objectSize));
    }
    return edit.Commit();
}
