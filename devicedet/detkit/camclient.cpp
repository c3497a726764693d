#include "detkit/camclient.h"

#include <json/json.h>

#include "dphandlerbase.h"
#include "owhttp.h"

namespace detkit {

void InitCamClient(DPNet::OWHttpClient& client, CamMediatorHandler& mediator, const std::string& path, int port,
                   const CamClientOpts& opts)
{
    client.Init(path, mediator.GetHost(), port, mediator.GetUser(), mediator.GetPassword(), opts.timeOutSec, true,
                opts.encodeQuery, opts.forceBasicAuth, static_cast<DPNet::HTTP_VERSION>(opts.httpVersion), "",
                mediator.IsHttps(), true, false, "", Json::Value(Json::objectValue), DPNet::TLS_VERSION_DEF);
}

}  // namespace detkit
