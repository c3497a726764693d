// The own camera's JSON resources as kit settings pages.
#include "deviceapi/camapi/korvanto/korvpage.h"

#include <json/json.h>

#include "deviceapi/camapi/korvanto/korvlog.h"

namespace korv {

kit::JsonPage Page(KorvantoAPI& api, const std::string& resource, PutForm form)
{
    kit::JsonPage page("korv-api/" + resource, "korv-api/" + resource);
    page.ChangedOnly(form == PutForm::ChangeSet).JsonValues();
    page.ReadWith([&api, resource](DeviceAPI&, Json::Value& doc) { return api.SendGet(resource, doc, 10); });
    page.SendWith([&api, resource](DeviceAPI&, const Json::Value& doc) { return api.SendJsonPut(resource, doc); });
    return page;
}

int RunEdit(KorvantoAPI& api, const std::string& resource, PutForm form, const char* getFailed,
            const char* setFailed, const std::function<void(Edit&)>& want)
{
    Edit edit(api, resource, form);
    int ret = edit.Read();
    if (ret != 0) {
        if (getFailed) {
            KORVLOG(LOG_LEVEL_INFO, "%s [%d]\n", getFailed, ret);
        }
        return ret;
    }
    want(edit);
    if ((ret = edit.Commit()) != 0) {
        KORVLOG(LOG_LEVEL_INFO, "%s [%d]\n", setFailed, ret);
    }
    return ret;
}

}  // namespace korv
