#include "soapfixture.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "fixturesdir.h"

namespace owtest {

namespace {

const char* kFixtureSoapEnv = "http://www.w3.org/2003/05/soap-envelope";

std::string FixtureDir()
{
    return FixturesDir() + "/onvif/";
}

// Renames the prefixes declared on `node` and below: the envelope namespace becomes the
// default namespace, every other prefix "p" becomes "n<k>p"; the fault prefix "ter" stays, as
// cameras write it into fault values.
void RenamePrefixes(xmlNodePtr node, int& counter)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) {
            continue;
        }
        for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next) {
            if (!ns->prefix || xmlStrEqual(ns->prefix, BAD_CAST "ter")) {
                continue;
            }
            const bool env = xmlStrEqual(ns->href, BAD_CAST kFixtureSoapEnv);
            std::string fresh = "n" + std::to_string(counter++) +
                                reinterpret_cast<const char*>(ns->prefix);
            xmlFree(const_cast<xmlChar*>(ns->prefix));
            ns->prefix = env ? nullptr : xmlStrdup(BAD_CAST fresh.c_str());
        }
        RenamePrefixes(node->children, counter);
    }
}

}  // namespace

std::string OnvifFixturePath(const std::string& name) { return FixtureDir() + name; }

std::string LoadOnvifFixture(const std::string& name, SoapForm form)
{
    std::ifstream in(OnvifFixturePath(name), std::ios::binary);
    if (!in) {
        return std::string();
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ReformSoap(ss.str(), form);
}

std::string ReformSoap(const std::string& xml, SoapForm form)
{
    if (form == SoapForm::Pretty) {
        return xml;
    }
    const int opts = form == SoapForm::Compact ? XML_PARSE_NOBLANKS : 0;
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                                  opts | XML_PARSE_NONET);
    if (!doc) {
        return xml;
    }
    if (form == SoapForm::Prefixed) {
        int counter = 0;
        RenamePrefixes(xmlDocGetRootElement(doc), counter);
    }
    xmlChar* out = nullptr;
    int len = 0;
    xmlDocDumpFormatMemoryEnc(doc, &out, &len, "UTF-8", 0);
    std::string text(reinterpret_cast<const char*>(out), static_cast<size_t>(len));
    xmlFree(out);
    xmlFreeDoc(doc);
    return text;
}

const char* SoapFormName(SoapForm form)
{
    switch (form) {
    case SoapForm::Pretty:
        return "Pretty";
    case SoapForm::Compact:
        return "Compact";
    case SoapForm::Prefixed:
        return "Prefixed";
    }
    return "";
}

}  // namespace owtest
