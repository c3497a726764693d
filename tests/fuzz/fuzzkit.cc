#include "fuzzkit.h"

#include <fcntl.h>
#include <libxml/parser.h>

#include <cstdlib>
#include <cstring>

#include "owlogbase.h"
#include "platform/owpaths.h"

namespace owfuzz {

namespace {

std::string g_Root;

void NoXmlErrors(void*, const char*, ...) {}

}  // namespace

void Init(const std::string& root)
{
    if (!g_Root.empty()) {
        return;
    }
    // Every level on: the arguments of every log line are computed and formatted, as they are
    // on a recorder with debugging switched on.
    static OWDbgLogCfg cfg{};
    for (auto& level : cfg.m_LogLevels) {
        level = LOG_LEVEL_DEBUG3;
    }
    g_pDbgLogCfg = &cfg;
    // OWFUZZ_LOG=1 keeps the log on stderr (to follow one input).
    const char* keep = getenv("OWFUZZ_LOG");
    if (!keep || strcmp(keep, "1") != 0) {
        OWSetLogSink([](const OWLogRecord&) {});
    }
    xmlSetGenericErrorFunc(nullptr, NoXmlErrors);
    if (root.empty()) {
        char templ[] = "/tmp/owfuzz-XXXXXX";
        const char* made = mkdtemp(templ);
        if (!made) {
            abort();
        }
        g_Root = made;
    } else {
        g_Root = root;
    }
    OWPaths::SetRedirectRoot(g_Root);
}

const std::string& Root() { return g_Root; }

uint8_t Input::Byte()
{
    return m_Pos < m_Size ? static_cast<uint8_t>(m_Data[m_Pos++]) : 0;
}

std::string Input::Piece()
{
    const size_t start = m_Pos;
    while (m_Pos < m_Size && m_Data[m_Pos] != '\0') {
        ++m_Pos;
    }
    std::string out(m_Data + start, m_Pos - start);
    if (m_Pos < m_Size) {
        ++m_Pos;
    }
    return out;
}

std::string Input::Rest()
{
    std::string out(m_Data + m_Pos, m_Size - m_Pos);
    m_Pos = m_Size;
    return out;
}

// ---- socket ----

ReplaySocket::ReplaySocket(std::string reply)
    : DPNet::OWSocket("127.0.0.1", 80, 1, true, true), m_Reply(std::move(reply))
{
}

int ReplaySocket::Connect()
{
    // A real descriptor that nothing reads or writes, so the checks for a valid one pass; the
    // base class closes it.
    if (m_SocketFd < 0) {
        m_SocketFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    }
    ClearReadBuffer();
    m_blConnected = true;
    m_blEOF = false;
    return 0;
}

void ReplaySocket::Disconnect() { m_blConnected = false; }

bool ReplaySocket::HasDataToRead(int) { return m_Pos < m_Reply.size(); }

int ReplaySocket::DoEpoll(SELECT_TYPE) { return 1; }

int ReplaySocket::_Read(void* buf, unsigned len)
{
    const size_t n = std::min<size_t>(len, m_Reply.size() - m_Pos);
    memcpy(buf, m_Reply.data() + m_Pos, n);
    m_Pos += n;
    return static_cast<int>(n);
}

int ReplaySocket::_Write(const void*, unsigned len) { return static_cast<int>(len); }

// ---- SOAP transport ----

ReplyTransport::ReplyTransport(std::string reply)
    : m_Reply(std::move(reply)), m_Prev(OnvifSoap::InstallTransport(this))
{
}

ReplyTransport::~ReplyTransport() { OnvifSoap::InstallTransport(m_Prev); }

DeviceAPI* ReplyTransport::Owner()
{
    static char anchor;
    return reinterpret_cast<DeviceAPI*>(&anchor);
}

std::string ReplyTransport::User(DeviceAPI*) { return "admin"; }
std::string ReplyTransport::Password(DeviceAPI*) { return "secret"; }
std::list<std::string> ReplyTransport::AuthMethods(DeviceAPI*) { return {}; }
bool ReplyTransport::IsApiSpecified(DeviceAPI*, const std::string&) { return false; }

xmlDocPtr ReplyTransport::Parse() const
{
    return xmlReadMemory(m_Reply.data(), static_cast<int>(m_Reply.size()), "reply.xml", nullptr,
                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

int ReplyTransport::PostText(DeviceAPI*, const std::string&, const std::string&, xmlDocPtr& reply,
                             int, bool)
{
    reply = Parse();
    return reply ? 0 : 1;
}

int ReplyTransport::PostDoc(DeviceAPI*, const std::string&, xmlDocPtr, xmlDocPtr& reply, int)
{
    reply = Parse();
    return reply ? 0 : 1;
}

int ReplyTransport::PostCurl(DeviceAPI*, const std::string&, xmlDocPtr, xmlDocPtr& reply,
                             const Json::Value&)
{
    reply = Parse();
    return reply ? 0 : 1;
}

}  // namespace owfuzz
