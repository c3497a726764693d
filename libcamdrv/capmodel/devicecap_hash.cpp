// Digest of a text or of a file, as the capability comparison uses it.
#include "capmodel/devicecap.h"
#include "owhttp.h"
#include "owpaths.h"

std::string DeviceCap::GetHashStr(const std::string& strText, bool blIsText) const
{
    DPNet::OWHttpClient client;
    return client.ToHashStr(blIsText ? strText : OWPaths::Resolve(strText), blIsText);
}
