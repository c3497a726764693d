// VAPIX requests shared by the AXIS drivers: the parameter CGI (list, update), the XML
// parameter definitions, JSON posts and the SOAP envelope of the web services, plus the
// channel forms and the firmware test. Free functions over the driver, so that every AXIS-style
// driver uses the same requests.
#pragma once

#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "deviceapi/deviceapi.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/valuemap.h"

struct _xmlNode;

// Every log line of the AXIS generation-5 driver names this source.
#define AXISLOG(level, ...) DRVLOG_AS("deviceapi/camapi/camapi-axis-v5.cpp", level, __VA_ARGS__)

namespace vapix {

using ParamMap = std::map<std::string, std::string>;
using DefList = std::vector<std::pair<std::string, std::string>>;

// The parameter page of one group listing (a group, a name or names joined with ","), as
// "operator" with `blOperator`; its writes are one update of the changed names.
kit::KeyValPage ParamPage(const std::string& group, bool blOperator = false);
// One parameter from its whole group listing: 0, 8 when the listing lacks it.
int GetParam(DeviceAPI& api, const std::string& name, std::string& value, bool blOperator = false);
// The RTSP port parameter ("network.rtsp.port") in decimal: 0, 8 when missing, or the read's
// code; `port` is changed only on success.
int GetRtspPortParam(DeviceAPI& api, int& port);
// Fills the names of the map from one whole listing of the group (a group, a name or names
// joined with ","); names the listing lacks keep the caller's value and stay out of `listed`.
int GetParams(DeviceAPI& api, const std::string& group, ParamMap& params, bool blOperator = false,
              std::set<std::string>* listed = nullptr);
// One update of all pairs; each value reaches the camera as given. A reply other than "OK" is 6.
int SetParam(DeviceAPI& api, const std::string& name, const std::string& value);
int SetParams(DeviceAPI& api, const ParamMap& params);
// The pairs of `params` whose names the listing had.
ParamMap ListedOnly(const ParamMap& params, const std::set<std::string>& listed);

// Attribute pairs of the definition elements at the element path ("a/b/c"): 0, 8 when none.
int GetXmlCap(DeviceAPI& api, const std::string& group, const std::string& elemPath, const std::string& attr1,
              const std::string& attr2, DefList& defs);
// The attribute pair of exactly one definition element: 0, 8 for none or several.
int GetOneXmlDef(DeviceAPI& api, const std::string& group, const std::string& elemPath, const std::string& attr1,
                 const std::string& attr2, std::pair<std::string, std::string>& def);
int FindXmlDefNodes(_xmlDoc* doc, const std::list<std::string>& names, const std::string& attr1,
                    const std::string& attr2, DefList& defs);
void SplitXmlPath(std::string path, std::list<std::string>& names);
std::string GetXmlProp(_xmlNode* node, const std::string& name);
// The element texts at the element path of a GET's XML reply: 0, -1 when none.
int GetXmlParamList(DeviceAPI& api, const std::string& path, const std::string& elemPath,
                    std::list<std::string>& values);

// The request object of the JSON CGIs: {"apiVersion": version, "method": method}.
Json::Value JsonRequest(const std::string& apiVersion, const std::string& method);
// POSTs the text after "?" to the path before it and parses the JSON reply (6 when not JSON).
int GetJsonParamsByPost(DeviceAPI& api, const std::string& pathWithBody, Json::Value& reply);

std::string BuildSoapEnvelope(SOAP_HEADER_TYPE type, const std::string& body);
// The envelope posted to "/vapix/services"; 3 with nothing sent when it does not parse.
int SendSOAPMsg(DeviceAPI& api, SOAP_HEADER_TYPE type, const std::string& body, _xmlDoc*& reply);

// The first element of a SOAP reply's body when it has this namespace and local name (the
// prefixes the camera chose do not count); null for any other reply.
_xmlNode* SoapBodyElement(_xmlDoc* reply, const std::string& ns, const std::string& localName);

// The device's channel text for the driver's channel (an empty `channel` is set to it): the
// zero-based image source, or the one-based camera number.
std::string GetCamChannel(const std::string& driverChannel, const DeviceCap& cap, bool blZeroBased,
                          std::string& channel);
bool IsFirmwareAtLeast(DeviceAPI& api, int major, int minor);
// Compression of each recorder quality ("1" to "5").
extern const kit::ValueMap kCompressionOfQuality;
// The recorder's codec optimization texts and the camera's zipstream strengths.
extern const kit::ValueMap kZipStrengths;
// Quarter turns of a rotation text: "90" 1, "180" 2, "270" 3, any other 0.
int GetRotationIndex(const std::string& text);
// 0 when the key's value in the key=value text is exactly `expected`, else -1.
int IsKeyValueEqual(const std::string& text, const std::string& key, const std::string& expected);

}  // namespace vapix
