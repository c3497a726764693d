// OnvifServiceBase: the base of every ONVIF service client. A client is bound to the driver
// that owns it (host, port, user, password and the HTTP request helpers) and to the path of
// one ONVIF service on the device. It wraps request bodies in SOAP envelopes, posts them with
// one of two authentication methods and reads replies and faults.
//
// Authentication: ws_token puts a WS-Security UsernameToken (password digest) into the
// envelope and posts over the driver's raw-socket XML POST; digest posts the envelope without
// a token over the driver's libcurl XML POST, which authenticates the HTTP request. Each client
// keeps an ordered list of the methods (from the capability's "auth_method_list", else
// ws_token then digest) with failure and success counts; a request tries them in order until
// one succeeds, and with the update-order flag the list is re-sorted after every send so that
// the method that works is tried first.
//
// An operation that changes the camera (SOAP_SEND_ONCE) is sent again with the next method only
// when the camera refused the credentials (result 3) or no sender exists (5): once the camera
// has answered (a SOAP fault is an answer) or the exchange broke off mid-way, a reboot, a
// subscription or a preset is not sent a second time.
#pragma once

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "onvif/soap/onvifxml.h"
#include "onvif/records/ovfrecordsevt.h"
#include "owexport.h"
#include "owlogbase.h"

class DeviceAPI;

// Results of every send and of every service client operation.
enum RET_ONVIFSOAP {
    RET_ONVIFSOAP_SUCCESS = 0,
    RET_ONVIFSOAP_REPLY_ERR = 1,     // the reply lacks what the operation needs
    RET_ONVIFSOAP_HTTP_FAIL = 2,     // the exchange failed (no connection, time-out, ...)
    RET_ONVIFSOAP_UNAUTHORIZED = 3,  // HTTP 401/403 or a not-authorised SOAP fault
    RET_ONVIFSOAP_FAULT = 4,         // another SOAP fault, or no reply document
    RET_ONVIFSOAP_NO_SENDER = 5,     // no sender for the authentication method
};

// Backed by int: a method number from elsewhere (stored, or a caller's int) that names no
// method is still a value the sender tables can look up and refuse.
enum SOAP_AUTH_METHOD : int {
    ws_token = 0,
    digest = 1,
};

OW_EXPORT std::string SoapAuthMethod2Str(int method);

struct SOAP_SENDER_INFO {
    SOAP_AUTH_METHOD method = ws_token;
    uint32_t failCnt = 0;
    uint32_t succCnt = 0;
};

// Whether a request may go out again with the next authentication method after the camera
// answered it.
enum SOAP_SEND_KIND {
    SOAP_SEND_RETRY = 0,  // reads and settings that can be repeated harmlessly
    SOAP_SEND_ONCE = 1,   // operations that change the camera each time they run
};

class OW_EXPORT OnvifServiceBase {
public:
    OnvifServiceBase();
    virtual ~OnvifServiceBase();

    // ---- Binding and state ----
    void UpdateServiceParam(DeviceAPI* owner, std::string path, std::string verMajor,
                            std::string verMinor);
    bool IsSupported();
    void SetUpdateSendSoapOrder(bool blUpdate);
    void UpdateSoapSenderList();
    std::list<SOAP_SENDER_INFO> GetAuthMethodList();
    void InitSoapSenderList();

    // ---- Sending: each returns a RET_ONVIFSOAP value; the reply is the caller's to free ----
    // The body-text and document forms may go out again with the next method; the
    // WS-Addressing form (subscriptions, pull points) is sent once. The document form's request
    // is an envelope built with the token and edited; it stays the caller's and is not changed.
    int SendSOAPMsg(const std::string& body, xmlDocPtr& reply, int timeout,
                    const std::string& bodyNs);
    int SendSOAPMsg(const std::string& body, xmlDocPtr& reply, const OVF_HEADER_INFO& info,
                    bool blReplyText);
    int SendSOAPMsg(xmlDocPtr& request, xmlDocPtr& reply);
    // The same with the send kind chosen by the caller.
    int SendSOAPMsg(const std::string& body, xmlDocPtr& reply, int timeout,
                    const std::string& bodyNs, SOAP_SEND_KIND kind);
    int SendSOAPMsg(const std::string& body, xmlDocPtr& reply, const OVF_HEADER_INFO& info,
                    bool blReplyText, SOAP_SEND_KIND kind);
    int SendSOAPMsg(xmlDocPtr& request, xmlDocPtr& reply, SOAP_SEND_KIND kind);

    int SendWSTokenSOAPMsg(const std::string& body, xmlDocPtr& reply, int timeout,
                           const std::string& bodyNs);
    int SendWSTokenSOAPMsg(const std::string& body, xmlDocPtr& reply, const OVF_HEADER_INFO& info,
                           bool blReplyText);
    int SendWSTokenSOAPMsg(xmlDocPtr& request, xmlDocPtr& reply);
    int SendDigestSOAPMsg(const std::string& body, xmlDocPtr& reply, int timeout,
                          const std::string& bodyNs);
    int SendDigestSOAPMsg(const std::string& body, xmlDocPtr& reply, const OVF_HEADER_INFO& info,
                          bool blReplyText);
    int SendDigestSOAPMsg(xmlDocPtr& request, xmlDocPtr& reply);

    int GetRetStatusFromContent(xmlDocPtr doc);
    bool IsSOAPFaultMsg(xmlDocPtr doc, std::string& subcode, std::string& reason);

    // ---- Envelopes ----
    std::string GenSOAPMsg(const std::string& body, bool blWithToken, const std::string& bodyNs);
    std::string GenSOAPMsg(const std::string& body, const OVF_HEADER_INFO& info, bool blWithToken);
    void RemoveWSToken(xmlDocPtr& doc);

    // ---- XML helpers (the PTZ prefix follows the client's ONVIF version) ----
    int RegistNsForONVIF(xmlXPathContextPtr ctx);
    xmlXPathObjectPtr GetXmlNodeSet(xmlDocPtr doc, const std::string& path);
    std::string GetRelativeLocalNamePath(const std::string& path, const std::string& seps);
    int GetNodeContent(xmlNodePtr node, std::string& out);
    int GetFirstSubNodeContent(xmlNodePtr node, std::string& out);
    int GetNodeAttr(xmlNodePtr node, std::string name, std::string& out);
    int GetNodeContentByPath(xmlDocPtr doc, std::string path, std::string& out);
    int GetNodeAttrByPath(xmlDocPtr doc, std::string path, std::string name, std::string& out);
    int SetNodeAttrByPath(xmlDocPtr doc, std::string path, std::string name, std::string value);
    xmlNodePtr InsertChildWithAttr(std::string content, xmlNodePtr parent, std::string name,
                                   std::string attrName, std::string attrValue);
    xmlNodePtr InsertChildByPath(xmlDocPtr doc, std::string path, xmlNodePtr parent,
                                 std::string name);
    xmlNodePtr InsertChildByPathWithAttr(xmlDocPtr doc, std::string path, xmlNodePtr parent,
                                         std::string name, std::string attrName,
                                         std::string attrValue);
    xmlNodePtr InsertChildByNodeWithAttr(xmlNodePtr src, xmlNodePtr target, std::string name,
                                         std::string attrName, std::string attrValue);

    using SoapStrFunc = int (OnvifServiceBase::*)(const std::string&, xmlDocPtr&, int,
                                                  const std::string&);
    using SoapHeaderFunc = int (OnvifServiceBase::*)(const std::string&, xmlDocPtr&,
                                                     const OVF_HEADER_INFO&, bool);
    using SoapXmlFunc = int (OnvifServiceBase::*)(xmlDocPtr&, xmlDocPtr&);
    static SoapStrFunc GenSoapStrFuncByAuthMethod(SOAP_AUTH_METHOD method);
    static SoapHeaderFunc GenSoapHeaderFuncByAuthMethod(SOAP_AUTH_METHOD method);
    static SoapXmlFunc GenSoapXmlFuncByAuthMethod(SOAP_AUTH_METHOD method);

    // The owner's capability "auth_method_list" split at commas (empty for a null owner).
    static std::list<std::string> OwnerAuthMethods(DeviceAPI* owner);

protected:
    // The common course of a client operation: send the body (no extra Body declarations),
    // and on failure log `failMsg` (a format with one %d for the result) at notice level and
    // free any reply. SendChange sends a request that changes the camera (10 s, sent once) and
    // does not read the reply. SelectNodes gives the node set a reader walks; when there is
    // none it logs `missingFmt` (one %s for the path) at info level and answers null. They log
    // under the name of the calling operation, `func`.
    int SendBody(const std::string& body, xmlDocPtr& reply, int timeout, const char* failMsg,
                 const char* func, SOAP_SEND_KIND kind = SOAP_SEND_RETRY);
    int SendChange(const std::string& body, const char* failMsg, const char* func);
    xmlXPathObjectPtr SelectNodes(xmlDocPtr doc, const std::string& path, const char* missingFmt,
                                  const char* func);
    // One log line under the device API category, written as `func`'s.
    static void LogAs(const char* func, LOG_LEVEL level, const char* fmt, ...)
        __attribute__((format(printf, 3, 4)));

    // True for a client bound with ONVIF version "1" "0".
    bool IsVer10() const { return m_strVerMajor == "1" && m_strVerMinor == "0"; }

    DeviceAPI* m_pOwner;
    std::string m_strServicePath;
    std::string m_strVerMajor;
    std::string m_strVerMinor;
    std::list<SOAP_SENDER_INFO> m_SenderList;
    bool m_blUpdateOrder;

private:
    // Tries the sender list; `attempt` makes one attempt with one method.
    template <typename Attempt>
    int SendWithFallback(xmlDocPtr& reply, SOAP_SEND_KIND kind, Attempt attempt);
    // Logs a request body that is no well-formed XML (masked), so the operation can be found.
    void LogMalformedBody(const std::string& body);
    // Maps the request helper's RET_CAMAPI to a SOAP result.
    int MapHelperResult(int ret, xmlDocPtr reply, const char* sender, int level);

    static const std::map<SOAP_AUTH_METHOD, SoapStrFunc> m_SoapStrFuncMap;
    static const std::map<SOAP_AUTH_METHOD, SoapHeaderFunc> m_SoapHeaderFuncMap;
    static const std::map<SOAP_AUTH_METHOD, SoapXmlFunc> m_SoapXmlFuncMap;
};
