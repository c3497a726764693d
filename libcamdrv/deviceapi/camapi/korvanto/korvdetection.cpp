// Camera-side detection settings: motion, audio, tampering, QR code and the digital ports.
#include <json/json.h>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "deviceapi/camapi/korvanto/korvlog.h"
#include "deviceapi/camapi/korvanto/korvpage.h"
#include "utils/textint.h"

using korv::PutForm;

namespace {

const std::string* Param(const std::map<int, std::string>& params, int key)
{
    auto it = params.find(key);
    return it == params.end() ? nullptr : &it->second;
}

}  // namespace

int KorvantoAPI::SetMDParam(const std::map<int, std::string>& params)
{
    return korv::RunEdit(*this, "event/motion_detection", PutForm::WholeObject, "Failed to get MD params.", "Failed to set MD param.",
                     [&](korv::Edit& e) {
                         e.Set(".enabled", true);
                         if (const std::string* v = Param(params, 1)) {
                             e.Set(".sensitivity", TextToInt(*v));
                         }
                     });
}

int KorvantoAPI::SetTDParam(const std::map<int, std::string>& params)
{
    return korv::RunEdit(*this, "event/tampering_detection", PutForm::WholeObject, "Failed to get TD params.", "Failed to set TD param.",
                     [&](korv::Edit& e) {
                         e.Set(".enabled", true);
                         if (const std::string* v = Param(params, 1)) {
                             e.Set(".threshold", 101 - TextToInt(*v));
                         }
                     });
}

int KorvantoAPI::SetQRParam(const std::map<int, std::string>& params)
{
    return korv::RunEdit(*this, "event/qrcode_detection", PutForm::WholeObject, "Failed to get QR Code params.", "Failed to set QR Code params.",
                     [&](korv::Edit& e) {
                         bool enable = false;
                         if (const std::string* v = Param(params, 11)) {
                             enable = *v == "0";  // the recorder's "0" switches QR detection on
                             e.Set(".enabled", enable);
                         }
                         int interval = -1;
                         std::string current;
                         const std::string* v = Param(params, 6);
                         if (v && e.Current(".interval", current) == 0) {
                             interval = TextToInt(*v);
                             if (interval > 0) {
                                 e.Set(".interval", interval);
                             }
                         }
                         KORVLOG(LOG_LEVEL_DEBUG, "Set QR code params: [%d] [%d]\n", enable, interval);
                     });
}

int KorvantoAPI::SetDIOParam(const std::map<int, std::string>& params, int index)
{
    return korv::RunEdit(*this, "dio/" + std::to_string(index), PutForm::WholeObject, "Failed to get DIO params.", "Failed to set DIO params.",
                     [&](korv::Edit& e) {
                         if (const std::string* v = Param(params, 7)) {
                             e.Set(".trigger", TextToInt(*v) != 0 ? "close" : "open");
                         }
                         if (const std::string* v = Param(params, 12)) {
                             e.Set(".type", TextToInt(*v) != 0 ? "output" : "input");
                         }
                         if (const std::string* v = Param(params, 13)) {
                             e.Set(".duration", TextToInt(*v));
                         }
                     });
}

int KorvantoAPI::SetADParam(const std::map<int, std::string>& params)
{
    Json::Value whole;
    int ret = ReadCurrent("event", whole, "Failed to get AD params.");
    if (ret != 0) {
        return ret;
    }
    const Json::Value& ad = whole.isObject() ? whole["audio_detection"] : Json::Value::nullSingleton();
    Json::Value body(Json::objectValue);
    body["enabled"] = ad.isObject() ? ad["enabled"] : Json::Value();
    body["threshold"] = ad.isObject() ? ad["threshold"] : Json::Value();
    bool changed = SetParamIfUnequal(body, std::string(".enabled"), Json::Value(true));
    if (const std::string* v = Param(params, 5)) {
        changed |= SetParamIfUnequal(body, std::string(".threshold"), Json::Value(TextToInt(*v)));
    }
    if (changed && (ret = SendJsonPut("event/audio_detection", body)) != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to set AD param. [%d]\n", ret);
        return ret;
    }
    return 0;
}
