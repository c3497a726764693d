// XPath and node helpers over libxml2 documents, shared by the ONVIF service clients.
//
// Every query registers the prefixes that the reply's root element declares and then the
// fixed ONVIF, SOAP and WS-Security prefixes (soapenv, tev, timg, tds, trt, tr2, tptz, tmd,
// trc, tse, trp, tt, wsse, tnshik), so expressions written with the fixed prefixes match by
// namespace URI whatever prefixes the camera chose. A default namespace on the root is fine.
//
// Results of the node operations: 0 success, 1 null document or node, 2 empty expression,
// 3 empty attribute name, 5 nothing found or the operation failed.
#pragma once

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <string>

#include "owexport.h"

namespace OnvifXml {

// Registers the fixed prefixes on the context; `ptzVer10` selects the ONVIF 1.0 PTZ namespace
// for `tptz` (otherwise the 2.0 one). 0, or 5 at the first failure.
int RegistNs(xmlXPathContextPtr ctx, bool ptzVer10);

// Evaluates the expression; the result holds at least one node or is null. The caller frees
// a non-null result with xmlXPathFreeObject.
xmlXPathObjectPtr GetXmlNodeSet(xmlDocPtr doc, const std::string& path, bool ptzVer10);

// "A/B" -> "//*[local-name() = 'A']//*[local-name() = 'B']" (split at any separator).
std::string GetRelativeLocalNamePath(const std::string& path, const std::string& seps);

int GetNodeContent(xmlNodePtr node, std::string& out);
int GetFirstSubNodeContent(xmlNodePtr node, std::string& out);
int GetNodeAttr(xmlNodePtr node, const std::string& name, std::string& out);
int GetNodeContentByPath(xmlDocPtr doc, const std::string& path, std::string& out,
                         bool ptzVer10);
int GetNodeAttrByPath(xmlDocPtr doc, const std::string& path, const std::string& name,
                      std::string& out, bool ptzVer10);
int SetNodeAttrByPath(xmlDocPtr doc, const std::string& path, const std::string& name,
                      const std::string& value, bool ptzVer10);

xmlNodePtr InsertChildWithAttr(const std::string& content, xmlNodePtr parent,
                               const std::string& name, const std::string& attrName,
                               const std::string& attrValue);
xmlNodePtr InsertChildByPath(xmlDocPtr doc, const std::string& path, xmlNodePtr parent,
                             const std::string& name, bool ptzVer10);
xmlNodePtr InsertChildByPathWithAttr(xmlDocPtr doc, const std::string& path, xmlNodePtr parent,
                                     const std::string& name, const std::string& attrName,
                                     const std::string& attrValue, bool ptzVer10);
xmlNodePtr InsertChildByNodeWithAttr(xmlNodePtr src, xmlNodePtr target, const std::string& name,
                                     const std::string& attrName, const std::string& attrValue);

// Local name of an element (without prefix); empty for a null node.
std::string LocalName(xmlNodePtr node);
// Next element sibling starting at `node` itself (null when none); walks element children.
xmlNodePtr FirstElement(xmlNodePtr node);
xmlNodePtr NextElement(xmlNodePtr node);

}  // namespace OnvifXml

// Splits a service address into its path and port: "http://user:pw@host:8080/onvif/x" gives
// "/onvif/x" and "8080"; a bracketed IPv6 host ("http://[fe80::1]:8080/x") is understood.
// An empty address or one without "://" leaves both outputs unchanged.
OW_EXPORT void GetPathPortFromUrl(std::string url, std::string& path, std::string& port);
