#include "onvif/services/onvifimagingservice.h"

#include "onvif/soap/onvifreplyread.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"
#include "owdebuglog.h"

#define IMGLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

namespace {

using OnvifReply::kUnknown;

bool Usable(const std::string& value) { return !value.empty() && value != kUnknown; }

// The request element holding the video source token; the caller adds what follows it.
struct SourceBody : OnvifXmlBody {
    SourceBody(const char* op, const std::string& srcToken) : OnvifXmlBody(op, OnvifNs::kImaging)
    {
        Add(Root(), "VideoSourceToken", srcToken);
    }
};

}  // namespace

OnvifImagingService::OnvifImagingService() = default;

OnvifImagingService::~OnvifImagingService() = default;

int OnvifImagingService::GetImagingSettings(const std::string& srcToken, OVF_IMG_SETTINGS& settings,
                                            bool blColorMode)
{
    SourceBody body("GetImagingSettings", srcToken);
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <GetImagingSettings> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const std::string base = "//timg:GetImagingSettingsResponse//timg:ImagingSettings";
    const std::string dayNight = blColorMode ? base + "//tt:Extension//tt:ColorMode" : base + "//tt:IrCutFilter";
    if (GetNodeContentByPath(doc, dayNight, settings.DayNightMode) != ONVIF_ELEMENT_OK ||
        settings.DayNightMode.empty()) {
        IMGLOG(LOG_LEVEL_INFO, "Failed to get Day/Night mode content.\n");
        settings.DayNightMode = kUnknown;
    }
    if (GetNodeContentByPath(doc, base + "//tt:Focus//tt:AutoFocusMode", settings.AutoFocusMode) != ONVIF_ELEMENT_OK ||
        settings.AutoFocusMode.empty()) {
        IMGLOG(LOG_LEVEL_INFO, "Failed to get AutoFocusMode content.\n");
        settings.AutoFocusMode = kUnknown;
    }
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifImagingService::SetImagingSettings(const std::string& srcToken, const OVF_IMG_SETTINGS& settings,
                                            bool blColorMode)
{
    SourceBody body("SetImagingSettings", srcToken);
    xmlNodePtr img = body.Add(body.Root(), "ImagingSettings");
    if (Usable(settings.DayNightMode)) {
        if (blColorMode) {
            body.Add(body.Add(img, "Extension"), "ColorMode", settings.DayNightMode);
        } else {
            body.AddSchema(img, "IrCutFilter", settings.DayNightMode);
        }
    }
    if (Usable(settings.AutoFocusMode)) {
        body.Add(body.AddSchema(img, "Focus"), "AutoFocusMode", settings.AutoFocusMode);
    }
    return SendChange(body.Text(), "Send <SetImagingSettings> SOAP xml failed. [%d]\n", __func__);
}

int OnvifImagingService::GetOptions(const std::string& srcToken, OVF_IMG_OPTIONS& options)
{
    SourceBody body("GetOptions", srcToken);
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <GetOptions> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const std::string base = "//timg:GetOptionsResponse//timg:ImagingOptions";
    OnvifReply::AppendNodeTexts(*this, doc, base + "//tt:IrCutFilterModes", options.IrCutFilterModes, nullptr);
    OnvifReply::AppendNodeTexts(*this, doc, base + "//tt:Focus//tt:AutoFocusModes", options.AutoFocusModes, nullptr);
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifImagingService::GetMoveOptions(const std::string& srcToken, OVF_IMG_MOVE_OPT& options)
{
    SourceBody body("GetMoveOptions", srcToken);
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <GetMoveOptions> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const std::string base = "//timg:GetMoveOptionsResponse//timg:MoveOptions//tt:";
    const struct {
        const char* path;
        std::string* out;
    } fields[] = {{"Absolute//tt:Position//tt:Min", &options.AbsolutePositionMin},
                  {"Absolute//tt:Position//tt:Max", &options.AbsolutePositionMax},
                  {"Relative//tt:Distance//tt:Min", &options.RelativeDistanceMin},
                  {"Relative//tt:Distance//tt:Max", &options.RelativeDistanceMax},
                  {"Continuous//tt:Speed//tt:Min", &options.ContinuousSpeedMin},
                  {"Continuous//tt:Speed//tt:Max", &options.ContinuousSpeedMax}};
    for (const auto& f : fields) {
        if (GetNodeContentByPath(doc, base + f.path, *f.out) != ONVIF_ELEMENT_OK) {
            *f.out = kUnknown;
        }
    }
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifImagingService::Move(const std::string& srcToken, const OVF_IMG_MOVE& move)
{
    SourceBody body("Move", srcToken);
    xmlNodePtr focus = body.Add(body.Root(), "Focus");
    const struct {
        const char* name;
        const char* valueName;
        const std::string* value;
        const std::string* speed;
    } parts[] = {{"Absolute", "Position", &move.AbsolutePosition, &move.AbsoluteSpeed},
                 {"Relative", "Distance", &move.RelativeDistance, &move.RelativeSpeed},
                 {"Continuous", "Speed", &move.ContinuousSpeed, nullptr}};
    for (const auto& p : parts) {
        if (p.value->empty()) {
            continue;
        }
        xmlNodePtr part = body.AddSchema(focus, p.name);
        body.Add(part, p.valueName, *p.value);
        if (p.speed && !p.speed->empty()) {
            body.Add(part, "Speed", *p.speed);
        }
    }
    return SendChange(body.Text(), "Send <Move> SOAP xml failed. [%d]\n", __func__);
}

int OnvifImagingService::Stop(const std::string& srcToken)
{
    SourceBody body("Stop", srcToken);
    return SendChange(body.Text(), "Send <Stop> SOAP xml failed. [%d]\n", __func__);
}
