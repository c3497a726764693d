#include "acap/acapdet.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "acap/acapxml.h"
#include "core/detthread.h"
#include "core/mutexlock.h"
#include "delaytimer.h"
#include "deviceapi/deviceapi.h"
#include "factory/detectorregistry.h"
#include "owclock.h"
#include "stream/metarecvctrler.h"
#include "transport/sharedchannel.h"
#include "utils/xmlutils.h"

OW_DETECTOR(AcapAxisDet, NewAppListTypeForm);

using acapxml::Attr;
using acapxml::FirstChild;
using acapxml::kMotionTopic;
using acapxml::kPortTopic;
using acapxml::kTamperingTopic;
using acapxml::SameName;

namespace {

const char* kMetaPath = "/axis-media/media.amp?video=0&audio=0&metadata=1&event=on";
const char* kInstancesXPath = "//aev:MessageInstance";
const int kDoorbellType = 7;

}  // namespace

std::string CvtChannel(const std::string& channel)
{
    if (channel == "0") {
        return "0";
    }
    char* end = nullptr;
    const long n = strtol(channel.c_str(), &end, 10);
    if (end == channel.c_str() || n - 1 < 0) {
        return "N";
    }
    return std::to_string(n - 1);
}

AcapDet::AcapDet(const DetHandlerSet& set, const std::vector<DetAppParam>& apps, int detType)
    : RtpMetaDataDetector(set, 10)
{
    m_AppParamList = apps;
    m_DetType = detType;
}

AcapDet::~AcapDet() = default;

int AcapDet::DetMain()
{
    if (!ChkEvtInst()) {
        return 0;
    }
    return RtpMetaDataDetector::DetMain();
}

int AcapDet::GetPathPort(std::string& path, int& port)
{
    std::string unused;
    if (pDeviceAPI == nullptr || pDeviceAPI->GetDetPathPort(unused, port) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Failed to get detector path / port \n");
        return -1;
    }
    if (CamMediatorHdlObj.IsMetaPortSet()) {
        port = CamMediatorHdlObj.GetMetaPort();
    }
    path = kMetaPath;
    return 0;
}

bool AcapDet::UpdateConnParams(RTSP_RECV_PARAM& param)
{
    std::string path;
    int port = 0;
    if (GetPathPort(path, port) != 0) {
        TRLOG(LOG_LEVEL_NOTICE, "Cam[%d]: GetPathPort failed.\n", m_CamId);
        return false;
    }
    param.nRtspPort = port;
    param.strRtspPath = path;
    param.blMetaTransport = CamMediatorHdlObj.GetMetaTransport();
    param.nTransMode = param.blMetaTransport ? 1 : 3;
    param.blHttps = CamMediatorHdlObj.IsHttps();
    param.nHttpPort = param.blHttps ? port : CamMediatorHdlObj.GetHttpPort();
    return true;
}

void AcapDet::ParseAppNode(xmlNodePtr topicNode, ACAP_TOPIC& topic)
{
    xmlNodePtr instance = FirstChild(topicNode, "MessageInstance");
    if (instance == nullptr) {
        TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: There is no tt:MessageInstance node.\n", m_CamId);
        return;
    }
    for (xmlNodePtr n = FirstChild(FirstChild(instance, "SourceInstance"), "SimpleItemInstance"); n != nullptr;
         n = n->next) {
        if (n->type == XML_ELEMENT_NODE && SameName(n->name, "SimpleItemInstance")) {
            topic.sources.push_back(ACAP_SOURCE{Attr(n, "Name")});
        }
    }
    for (xmlNodePtr n = FirstChild(FirstChild(instance, "DataInstance"), "SimpleItemInstance"); n != nullptr;
         n = n->next) {
        if (n->type != XML_ELEMENT_NODE || !SameName(n->name, "SimpleItemInstance")) {
            continue;
        }
        ACAP_DATA data;
        data.name = Attr(n, "Name");
        data.type = Attr(n, "Type");
        data.blPropertyState = Attr(n, "isPropertyState") == "true";
        if (data.blPropertyState) {
            topic.propertyState = 1;
        }
        topic.data.push_back(data);
    }
}

bool AcapDet::GetTopicSetFromNodeSet(xmlXPathObjectPtr nodeSet)
{
    if (nodeSet == nullptr || nodeSet->nodesetval == nullptr) {
        TRLOG(LOG_LEVEL_NOTICE, "Cam[%d]: Woring input argument: pXmlPathNodeSet[%u].\n", m_CamId, 0u);
        return false;
    }
    bool any = false;
    for (int i = 0; i < nodeSet->nodesetval->nodeNr; ++i) {
        xmlNodePtr topicNode = nodeSet->nodesetval->nodeTab[i]->parent;
        std::string path;
        for (xmlNodePtr n = topicNode; n != nullptr && n->type == XML_ELEMENT_NODE && !SameName(n->name, "TopicSet");
             n = n->parent) {
            std::string level = reinterpret_cast<const char*>(n->name);
            if (n->ns != nullptr && n->ns->prefix != nullptr) {
                level = std::string(reinterpret_cast<const char*>(n->ns->prefix)) + ":" + level;
            }
            path = path.empty() ? level : level + "/" + path;
        }
        ACAP_TOPIC topic;
        topic.topic = path;
        if (topicNode != nullptr) {
            ParseAppNode(topicNode, topic);
        }
        for (const DetAppParam& app : m_AppParamList) {
            bool claims = false;
            if (app.topicPaths.empty()) {
                claims = !app.name.empty() && path.find(app.name) != std::string::npos;
            }
            for (const std::string& want : app.topicPaths) {
                claims = claims || (!want.empty() && path.find(want) != std::string::npos);
            }
            if (claims) {
                topic.appIndex = app.appIndex;
                m_TopicList.push_back(topic);
                any = true;
                break;
            }
        }
    }
    return any;
}

bool AcapDet::AddBuiltinTopics()
{
    const bool diV2 = DetCamCapHdlObj.IsApiSpecified(std::string("DI_TOPIC_V2"));
    const bool skipCheck = DetCamCapHdlObj.IsApiSpecified(std::string("SKIP_CHECK_EVENT"));
    bool any = false;
    for (const DetAppParam& app : m_AppParamList) {
        if (!app.blBuiltinTopics || app.topicPaths.empty()) {
            continue;
        }
        bool known = false;
        for (const ACAP_TOPIC& have : m_TopicList) {
            for (const std::string& want : app.topicPaths) {
                known = known || have.topic == want;
            }
        }
        if (known) {
            continue;
        }
        for (const std::string& path : app.topicPaths) {
            ACAP_TOPIC topic;
            topic.topic = path;
            topic.propertyState = app.propertyState;
            topic.appIndex = app.appIndex;
            if (path == kMotionTopic) {
                topic.sources.push_back(ACAP_SOURCE{"window"});
                topic.data.push_back(ACAP_DATA{"motion", "xsd:boolean", !skipCheck});
            } else if (path == kPortTopic) {
                topic.sources.push_back(ACAP_SOURCE{diV2 ? "InputToken" : "port"});
                topic.data.push_back(ACAP_DATA{diV2 ? "LogicalState" : "state", "xsd:boolean", true});
            } else if (path == kTamperingTopic) {
                topic.sources.push_back(ACAP_SOURCE{"channel"});
                topic.data.push_back(ACAP_DATA{"tampering", "xsd:boolean", false});
            }
            m_TopicList.push_back(topic);
            any = true;
        }
    }
    return any;
}

AcapAxisDet::AcapAxisDet(const DetHandlerSet& set, const std::vector<DetAppParam>& apps, int detType)
    : AcapDet(set, apps, detType),
      m_blStop(false),
      m_StatusThread(0),
      m_HoldTime(0),
      m_HoldLevel(0),
      m_blHeld(false),
      m_blReleased(false)
{
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_AppConfigMutex, &attr);
    pthread_mutexattr_destroy(&attr);
    const std::string channel = pDeviceAPI != nullptr ? pDeviceAPI->GetCH() : std::string();
    const bool numbered = CvtChannel(channel) != "N";
    for (DetAppParam& app : m_AppParamList) {
        for (std::string& path : app.topicPaths) {
            const size_t at = path.find("%CH%");
            if (at == std::string::npos) {
                continue;
            }
            if (numbered) {
                path.replace(at, 4, channel);
            } else {
                path.erase(at);
            }
        }
    }
    SetDetType(detType);
}

AcapAxisDet::~AcapAxisDet()
{
    RtpMetaDataDetector::Stop();
    LeaveSharedChannel();
    pthread_mutex_lock(&m_AppConfigMutex);
    pthread_mutex_unlock(&m_AppConfigMutex);
    pthread_mutex_destroy(&m_AppConfigMutex);
}

ReceiverCtrler* AcapAxisDet::NewRecvCtrler() { return new AcapRecvCtrler(this); }

int AcapAxisDet::DetMain()
{
    ThreadCreate();
    SyncAppConfigData();
    const int ret = AcapDet::DetMain();
    ThreadStop();
    return ret;
}

bool AcapAxisDet::ChkEvtInst()
{
    if (DetCamCapHdlObj.IsApiSpecified(std::string("SKIP_CHECK_EVENT"))) {
        MutexLock lock(m_AppConfigMutex);
        return AddBuiltinTopics();
    }
    xmlDocPtr reply = nullptr;
    const int ret = pDeviceAPI != nullptr
                        ? pDeviceAPI->SendSOAPMsg(SOAP_HEADER_VENDOR_EVENT, "<aev:GetEventInstances/>", reply)
                        : -1;
    if (ret != 0 || reply == nullptr) {
        TRLOG(LOG_LEVEL_NOTICE, "Cam[%d]: SendSOAPMsg failed[%d].\n", m_CamId, ret);
        xmlFreeDoc(reply);
        return false;
    }
    xmlXPathObjectPtr nodes = DPXmlUtils::GetNsNodeSet(reply, kInstancesXPath, "xmlns");
    if (nodes == nullptr) {
        TRLOG(LOG_LEVEL_NOTICE, "Cam[%d]: GetNodeSet[%s] failed.\n", m_CamId, kInstancesXPath);
        xmlFreeDoc(reply);
        return false;
    }
    bool fromCamera = false;
    bool builtin = false;
    {
        // The status thread already walks the topic list.
        MutexLock lock(m_AppConfigMutex);
        fromCamera = GetTopicSetFromNodeSet(nodes);
        builtin = AddBuiltinTopics();
    }
    xmlXPathFreeObject(nodes);
    xmlFreeDoc(reply);
    return fromCamera || builtin;
}

void AcapAxisDet::SyncAppConfigData()
{
    MutexLock lock(m_AppConfigMutex);
    for (DetAppParam& app : m_AppParamList) {
        if (pDeviceAPI == nullptr || pDeviceAPI->GetApplicationConfig(app.name, app.appData) != 0) {
            TRLOG(LOG_LEVEL_INFO, "Get app[%s] config data failed.\n", app.name.c_str());
        }
    }
}

void AcapAxisDet::SyncConfig() { SyncAppConfigData(); }

Json::Value AcapAxisDet::GetAppConfig()
{
    MutexLock lock(m_AppConfigMutex);
    Json::Value list(Json::arrayValue);
    for (const DetAppParam& app : m_AppParamList) {
        if (app.appData.isNull() || app.appData.empty()) {
            continue;
        }
        Json::Value item;
        item["idx"] = app.appIndex;
        item["data"] = app.appData;
        list.append(item);
    }
    return list;
}

void AcapAxisDet::UpdateSts(STS_MAP statuses)
{
    if (m_DetType != kDoorbellType) {
        RtpMetaDataDetector::UpdateSts(statuses);
        return;
    }
    if (!EventBufHdlObj.IsValid()) {
        return;
    }
    bool trig = false;
    int level = 0;
    for (const auto& entry : statuses) {
        trig = trig || entry.second.trig;
        level = entry.second.level > level ? entry.second.level : level;
    }
    HoldTrig(!statuses.empty(), trig, level);
    TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: SetStatus[%d %d] to EventBufHdlObj.\n", m_CamId, trig, level);
    EventBufHdlObj.SetStatus(trig, level);
}

void AcapAxisDet::HoldTrig(bool update, bool& trig, int& level)
{
    MutexLock lock(m_AppConfigMutex);
    const time_t now = static_cast<time_t>(OWClock::NowSec());
    if (update && trig) {
        m_blHeld = true;
        m_HoldLevel = level;
        m_HoldTime = now;
    } else if (update) {
        m_blReleased = true;
    } else {
        const double held = difftime(now, m_HoldTime);
        if (held >= kHoldSec || (held >= kReleasedHoldSec && m_blReleased)) {
            m_blHeld = false;
            m_HoldLevel = 0;
            m_blReleased = false;
        }
    }
    trig = m_blHeld;
    level = m_HoldLevel;
}

void AcapAxisDet::ResetDetStatus()
{
    STS_MAP statuses;
    {
        MutexLock lock(m_AppConfigMutex);
        for (const ACAP_TOPIC& topic : m_TopicList) {
            statuses[topic.appIndex] = STS_INFO();
        }
    }
    UpdateSts(statuses);
}

void AcapAxisDet::ThreadCreate()
{
    if (dettransport::ServedByOwner(*this)) {
        return;
    }
    m_blStop = false;
    if (CreateDetThread(&m_StatusThread, &AcapAxisDet::StatusThreadFunc, this) != 0) {
        m_StatusThread = 0;
        TRLOG(LOG_LEVEL_ERROR, "Failed to create thread.\n");
    }
}

void AcapAxisDet::ThreadStop()
{
    if (dettransport::ServedByOwner(*this)) {
        return;
    }
    m_blStop = true;
    if (m_StatusThread != 0) {
        pthread_join(m_StatusThread, nullptr);
        m_StatusThread = 0;
    }
}

void* AcapAxisDet::StatusThreadFunc(void* detector)
{
    static_cast<AcapAxisDet*>(detector)->StatusLoop();
    return nullptr;
}

void AcapAxisDet::StatusPass()
{
    ExpirePulseSts();
    if (m_DetType == kDoorbellType) {
        UpdateSts(STS_MAP());
    }
}

void AcapAxisDet::StatusLoop()
{
    DelayTimer timer(1000000);
    timer.BeginTiming();
    while (!m_blStop) {
        StatusPass();
        if (IsSharedOwner()) {
            MutexLock lock(m_AppConfigMutex);
            ForEachSharedDet([](DeviceDetector& det) {
                if (AcapAxisDet* member = dynamic_cast<AcapAxisDet*>(&det)) {
                    member->StatusPass();
                }
            });
        }
        timer.Delay();
    }
}

void AcapAxisDet::ExpirePulseSts()
{
    STS_MAP expired;
    {
        MutexLock lock(m_AppConfigMutex);
        const time_t now = static_cast<time_t>(OWClock::NowSec());
        for (const ACAP_TOPIC& topic : m_TopicList) {
            if (topic.propertyState != 0) {
                continue;
            }
            const auto it = m_PulseMap.find(topic.appIndex);
            if (it != m_PulseMap.end() && difftime(now, it->second) > kPulseSec) {
                expired[topic.appIndex] = STS_INFO();
                m_PulseMap.erase(it);
            }
        }
    }
    if (!expired.empty()) {
        UpdateSts(expired);
    }
}
