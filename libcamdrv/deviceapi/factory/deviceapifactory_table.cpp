// The registry of API names: one row per name, sorted by name (byte order). A driver adds its
// row here (and its header above) when it lands: NewCommonForm, NewTlsForm or NewOnvifForm by
// the constructor its class takes.
#include "deviceapi/factory/deviceapifactory.h"
#include "deviceapi/camapi/modeledapi.h"

namespace {

const ApiNameRow kApiNameRows[] = {
    {"dlinkgeneric", &RunDLinkGenericProbe},
    {"general", &RunGeneralProbe},
    {"modeled", &NewCommonForm<ModeledAPI>},
};

}  // namespace

const ApiNameRegistry& BuiltinApiNameRegistry()
{
    static const ApiNameRegistry s_Registry(
        std::vector<ApiNameRow>(std::begin(kApiNameRows), std::end(kApiNameRows)));
    return s_Registry;
}

SpeakerFallbackMaker UserDefinedSpeakerMaker() { return nullptr; }
