// Fixture replies of the ONVIF tests (tests/fixtures/onvif), served the way cameras write them:
// pretty-printed as stored, compact (no white space between elements), or with other prefixes
// (every prefix renamed and the SOAP envelope namespace made the root's default namespace).
#pragma once

#include <string>

namespace owtest {

enum class SoapForm { Pretty, Compact, Prefixed };

// Full path of a fixture file by its name ("GetCapabilities.xml").
std::string OnvifFixturePath(const std::string& name);
// The fixture's text in the given form; empty when the file is missing.
std::string LoadOnvifFixture(const std::string& name, SoapForm form = SoapForm::Pretty);
// Rewrites an XML text into the given form (Pretty returns it unchanged).
std::string ReformSoap(const std::string& xml, SoapForm form);
// Name of a form for test names.
const char* SoapFormName(SoapForm form);

}  // namespace owtest
