// What a SOAP sender needs of the driver that owns its client: the credentials, the
// capability's authentication methods and quirk flags, and the two XML POSTs (the raw-socket
// POST that carries WS-Security messages and answers an HTTP challenge itself, and the libcurl
// POST that authenticates the request with HTTP Digest).
//
// The senders reach them through the transport in force: the driver transport
// (onvifsoapdrivertransport.cpp), which calls the owner's DeviceAPI operations, unless a test
// has installed its own, in the way it installs a fake clock.
#pragma once

#include <json/json.h>
#include <libxml/tree.h>

#include <list>
#include <string>

#include "owexport.h"

class DeviceAPI;

namespace OnvifSoap {

class OW_EXPORT Transport {
public:
    virtual ~Transport() = default;
    virtual std::string User(DeviceAPI* owner) = 0;
    virtual std::string Password(DeviceAPI* owner) = 0;
    // The capability's "auth_method_list" split at commas (empty when absent).
    virtual std::list<std::string> AuthMethods(DeviceAPI* owner) = 0;
    virtual bool IsApiSpecified(DeviceAPI* owner, const std::string& key) = 0;
    // The results are the driver's RET_CAMAPI codes; a reply that does not parse leaves the
    // reply document null.
    // Raw-socket POST of an envelope text ("application/soap+xml"); with `replyText` the line
    // breaks of the reply become blanks before it is parsed.
    virtual int PostText(DeviceAPI* owner, const std::string& path, const std::string& text,
                         xmlDocPtr& reply, int timeout, bool replyText) = 0;
    // Raw-socket POST of a document's text.
    virtual int PostDoc(DeviceAPI* owner, const std::string& path, xmlDocPtr request,
                        xmlDocPtr& reply, int timeout) = 0;
    // libcurl POST of a document with HTTP authentication; options "timeOut", "extraHeader",
    // "blForceBasicAuth", "forceNeedResponse" (a fault body that comes with an HTTP error
    // status is parsed into the reply).
    virtual int PostCurl(DeviceAPI* owner, const std::string& path, xmlDocPtr request,
                         xmlDocPtr& reply, const Json::Value& options) = 0;
};

// The transport in force.
OW_EXPORT Transport& GetTransport();
// The transport over the owner driver.
Transport& DriverTransportInstance();
// Installs a transport (null: the driver transport). Returns the previous one (null: the
// driver transport).
OW_EXPORT Transport* InstallTransport(Transport* transport);

}  // namespace OnvifSoap
