// Namespace URIs of the ONVIF SOAP exchange: the SOAP envelope, WS-Security, WS-Addressing,
// WS-BaseNotification, XML Schema and the ONVIF service and schema namespaces.
#pragma once

namespace OnvifNs {

inline constexpr const char* kSoapEnv = "http://www.w3.org/2003/05/soap-envelope";
inline constexpr const char* kWsse =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd";
inline constexpr const char* kWsu =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd";
inline constexpr const char* kPasswordDigest =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0"
    "#PasswordDigest";
inline constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* kXsd = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char* kWsa = "http://www.w3.org/2005/08/addressing";
inline constexpr const char* kWsaAnonymous = "http://www.w3.org/2005/08/addressing/anonymous";
inline constexpr const char* kWsnt = "http://docs.oasis-open.org/wsn/b-2";

inline constexpr const char* kEvents = "http://www.onvif.org/ver10/events/wsdl";
inline constexpr const char* kImaging = "http://www.onvif.org/ver20/imaging/wsdl";
inline constexpr const char* kDevice = "http://www.onvif.org/ver10/device/wsdl";
inline constexpr const char* kMedia = "http://www.onvif.org/ver10/media/wsdl";
inline constexpr const char* kMedia2 = "http://www.onvif.org/ver20/media/wsdl";
inline constexpr const char* kPtz10 = "http://www.onvif.org/ver10/ptz/wsdl";
inline constexpr const char* kPtz20 = "http://www.onvif.org/ver20/ptz/wsdl";
inline constexpr const char* kDeviceIo = "http://www.onvif.org/ver10/deviceIO/wsdl";
inline constexpr const char* kRecording = "http://www.onvif.org/ver10/recording/wsdl";
inline constexpr const char* kSearch = "http://www.onvif.org/ver10/search/wsdl";
inline constexpr const char* kReplay = "http://www.onvif.org/ver10/replay/wsdl";
inline constexpr const char* kSchema = "http://www.onvif.org/ver10/schema";

}  // namespace OnvifNs
