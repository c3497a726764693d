#include "transport/replyreader.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "owhttp.h"
#include "owsocket.h"

namespace dettransport {

namespace {

// Bytes asked of the socket at a time.
const int kReadChunk = 4096;
// Longest head, chunk-size or trailer line followed; a longer one fails the reply.
const size_t kLineMax = 8192;

// Appends bytes to the caller's buffer as long as there is room.
class Sink {
public:
    Sink(char* buf, int room) : m_Buf(buf), m_Room(room) {}
    void Put(const char* data, int len)
    {
        const int n = len < Free() ? len : Free();
        if (n > 0) {
            memcpy(m_Buf + m_Count, data, static_cast<size_t>(n));
            m_Count += n;
        }
    }
    int Free() const { return m_Room - m_Count; }
    bool Full() const { return m_Count >= m_Room; }
    int Count() const { return m_Count; }

private:
    char* m_Buf;
    int m_Room;
    int m_Count = 0;
};

// Follows the framing of one reply byte by byte and tells where it ends; in decoding mode it
// hands the body's bytes (without chunk sizes) to a sink.
class ReplyEnd {
public:
    // With a head: the framing comes from the head; without: from `framing`.
    ReplyEnd(bool withHead, const BodyFraming& framing) : m_Framing(framing)
    {
        m_State = withHead ? State::Head : BodyState();
    }

    // Consumes bytes; false when the reply is malformed.
    bool Feed(const char* data, int n, Sink* body)
    {
        for (int i = 0; i < n && m_State != State::Done; ++i) {
            const char c = data[i];
            switch (m_State) {
            case State::Head:
            case State::ChunkSize:
            case State::Trailer:
                if (!Line(c)) {
                    return false;
                }
                break;
            case State::Length:
            case State::ChunkData:
                i += TakeCounted(data + i, n - i, body) - 1;
                break;
            case State::ChunkEnd:
                if (c == '\n') {
                    m_State = State::ChunkSize;
                }
                break;
            case State::Close:
                if (body) {
                    body->Put(data + i, n - i);
                }
                i = n;
                break;
            case State::Done:
                break;
            }
        }
        return true;
    }

    bool Done() const { return m_State == State::Done; }
    // A reply that only the peer's close ends.
    bool EndsWithClose() const { return m_State == State::Close; }

private:
    enum class State { Head, Length, Close, ChunkSize, ChunkData, ChunkEnd, Trailer, Done };

    State BodyState()
    {
        if (m_Framing.chunked) {
            return State::ChunkSize;
        }
        if (m_Framing.length >= 0) {
            m_Left = m_Framing.length;
            return m_Left == 0 ? State::Done : State::Length;
        }
        return State::Close;
    }

    // Body bytes of a counted stretch (the rest of a length or of a chunk): how many it took.
    int TakeCounted(const char* data, int n, Sink* body)
    {
        const int take = static_cast<int>(n < m_Left ? n : m_Left);
        if (body) {
            body->Put(data, take);
        }
        m_Left -= take;
        if (m_Left == 0) {
            m_State = m_State == State::Length ? State::Done : State::ChunkEnd;
            m_Line.clear();
        }
        return take;
    }

    // One byte of a line-wise state.
    bool Line(char c)
    {
        if (c != '\n') {
            if (m_Line.size() >= kLineMax) {
                return false;
            }
            m_Line += c;
            return true;
        }
        if (!m_Line.empty() && m_Line.back() == '\r') {
            m_Line.pop_back();
        }
        const bool empty = m_Line.empty();
        switch (m_State) {
        case State::Head:
            m_Head += m_Line + "\r\n";
            if (empty && m_Head.size() > 2) {
                m_Framing = FramingOfHead(m_Head);
                m_State = BodyState();
            }
            break;
        case State::ChunkSize: {
            const char* p = m_Line.c_str();
            while (*p == ' ') {
                ++p;
            }
            if (!isxdigit(static_cast<unsigned char>(*p))) {
                return false;
            }
            m_Left = strtoll(p, nullptr, 16);
            if (m_Left < 0) {
                return false;
            }
            m_State = m_Left == 0 ? State::Trailer : State::ChunkData;
            break;
        }
        case State::Trailer:
            if (empty) {
                m_State = State::Done;
            }
            break;
        default:
            break;
        }
        m_Line.clear();
        return true;
    }

    BodyFraming m_Framing;
    State m_State;
    long long m_Left = 0;
    std::string m_Line;
    std::string m_Head;
};

// What is there, waiting at most the socket's time-out for the first byte: the count, 0 at
// the end of the stream, -1 on failure or when the peer stays silent for the whole time-out.
// One wait per call, where the socket's own filling reads may wait several times.
int ReadSome(DPNet::OWSocket& socket, char* dst, int want)
{
    for (;;) {
        const int n = socket.Read(dst, want);
        if (n != 0) {
            return n;
        }
        if (socket.IsEOF()) {
            return 0;
        }
        if (!socket.HasDataToRead(socket.GetTimeOut())) {
            return -1;
        }
    }
}

// Reads until the reply ends or the sink is full. `raw`: every byte read is kept (head and
// framing included); otherwise the decoded body is. The count, or -1.
int ReadReply(DPNet::OWSocket& socket, ReplyEnd& end, Sink& sink, bool raw)
{
    char chunk[kReadChunk];
    while (!end.Done() && !sink.Full()) {
        const int n = ReadSome(socket, chunk, raw && sink.Free() < kReadChunk ? sink.Free() : kReadChunk);
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            // The peer closed: the end of a close-delimited reply, a cut one otherwise.
            return end.EndsWithClose() ? sink.Count() : -1;
        }
        if (raw) {
            sink.Put(chunk, n);
        }
        if (!end.Feed(chunk, n, raw ? nullptr : &sink)) {
            return -1;
        }
    }
    return sink.Count();
}

// The value of header `name` on one line "Name: value", or null.
const char* HeaderValue(const std::string& line, const char* name)
{
    const size_t len = strlen(name);
    if (line.size() <= len || strncasecmp(line.c_str(), name, len) != 0 || line[len] != ':') {
        return nullptr;
    }
    const char* value = line.c_str() + len + 1;
    while (*value == ' ' || *value == '\t') {
        ++value;
    }
    return value;
}

}  // namespace

BodyFraming FramingOfHead(const std::string& head)
{
    BodyFraming framing;
    size_t pos = 0;
    while (pos < head.size()) {
        size_t end = head.find('\n', pos);
        if (end == std::string::npos) {
            end = head.size();
        }
        std::string line = head.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        pos = end + 1;
        if (const char* v = HeaderValue(line, "Content-Length")) {
            char* stop = nullptr;
            const long long len = strtoll(v, &stop, 10);
            if (stop != v && len >= 0) {
                framing.length = len;
            }
        } else if (const char* te = HeaderValue(line, "Transfer-Encoding")) {
            framing.chunked = strcasestr(te, "chunked") != nullptr;
        }
    }
    return framing;
}

BodyFraming FramingOfResponse(DPNet::OWHttpClient& client)
{
    std::string head;
    std::string value;
    if (client.GetHttpContent(DPNet::HTTP_CONTENT_LENGTH, value) == 0) {
        head += "Content-Length: " + value + "\r\n";
    }
    head += "Transfer-Encoding: " + client.GetTransferEncoding() + "\r\n";
    return FramingOfHead(head);
}

int ReadReplyBody(DPNet::OWSocket& socket, const BodyFraming& framing, char* buf, int room)
{
    if (buf == nullptr || room < 0) {
        return -1;
    }
    Sink sink(buf, room);
    ReplyEnd end(false, framing);
    return ReadReply(socket, end, sink, false);
}

int ReadWholeReply(DPNet::OWSocket& socket, char* buf, int size)
{
    if (buf == nullptr || size <= 0) {
        return -1;
    }
    Sink sink(buf, size - 1);
    ReplyEnd end(true, BodyFraming());
    const int count = ReadReply(socket, end, sink, true);
    if (count < 0) {
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        if (buf[i] == '\0') {
            buf[i] = ' ';
        }
    }
    buf[count] = '\0';
    return count;
}

}  // namespace dettransport
