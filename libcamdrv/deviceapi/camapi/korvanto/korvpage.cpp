// The own camera's JSON resources as kit settings pages.
#include "deviceapi/camapi/korvanto/korvpage.h"

#include <json/json.h>

namespace korv {

kit::JsonPage Page(KorvantoAPI& api, const std::string& resource, PutForm form)
{
    kit::JsonPage page("korv-api/" + resource, "korv-api/" + resource);
    page.ChangedOnly(form == PutForm::ChangeSet).JsonValues();
    page.ReadWith([&api, resource](DeviceAPI&, Json::Value& doc) { return api.SendGet(resource, doc, 10); });
    page.SendWith([&api, resource](DeviceAPI&, const Json::Value& doc) { return api.SendJsonPut(resource, doc); });
    return page;
}

}  // namespace korv
