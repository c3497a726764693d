// AXISAPI_V5: construction, connection test, model, restart and the SOAP entry.
#include "deviceapi/camapi/axis/axisv5api.h"

#include <libxml/tree.h>

#include "camsearch/namenormalize.h"
#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/longupload.h"
#include "deviceapi/kit/requestoptions.h"
#include "owhttp.h"

OW_DRIVER(axisv5, AXISAPI_V5, NewTlsForm);

AXISAPI_V5::AXISAPI_V5(const std::string& host, int port, const std::string& user, const std::string& password,
                       const std::string& channel, DeviceCap& cap, bool blOverSsl)
    : DeviceAPI(host, port, user, password, channel, true, blOverSsl)
{
    m_DevCap = cap;
}

AXISAPI_V5::~AXISAPI_V5()
{
    m_AudioOut.reset();
    m_AppList.clear();
    m_AddedQuirks.clear();
    m_CodecList.clear();
    m_CapSections.clear();
}

int AXISAPI_V5::TestConn()
{
    if (SendHttpGetPassiveAuth("/axis-cgi/param.cgi?action=list&group=System&usergroup=operator", 10) == 0) {
        return 0;
    }
    return SendHttpGetPassiveAuth("/axis-cgi/admin/param.cgi?action=list&usergroup=operator", 10);
}

int AXISAPI_V5::GetModel(std::string& model)
{
    const int ret = vapix::GetParam(*this, "Brand.ProdNbr", model, false);
    if (ret != 0) {
        return ret;
    }
    std::string vendor = "axis";
    return GetRealVendorDeviceName(vendor, model, 1) ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int AXISAPI_V5::RestartCam()
{
    return SendHttpGetPassiveAuth("/axis-cgi/restart.cgi", 10);
}

int AXISAPI_V5::SendSOAPMsg(SOAP_HEADER_TYPE type, std::string body, _xmlDoc*& reply)
{
    return vapix::SendSOAPMsg(*this, type, body, reply);
}

int AXISAPI_V5::GetXmlParamList(const std::string& path, const std::string& elemPath, std::list<std::string>& values)
{
    return vapix::GetXmlParamList(*this, path, elemPath, values);
}

std::string AXISAPI_V5::ImageSource(std::string channel) const
{
    return vapix::GetCamChannel(m_Channel, m_DevCap, true, channel);
}

std::string AXISAPI_V5::CameraNo(std::string channel) const
{
    return vapix::GetCamChannel(m_Channel, m_DevCap, false, channel);
}

int AXISAPI_V5::SendQuery(const std::string& path, int timeout)
{
    return kit::Get(*this, path, kit::RequestOptions().CredFirst(false).Timeout(timeout));
}

int AXISAPI_V5::SendQuery(const std::string& path, std::string& reply, int timeout)
{
    return kit::Get(*this, path, reply, kit::RequestOptions().CredFirst(false).Timeout(timeout));
}
