#include "eventstreams.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "fixturesdir.h"

namespace owtest {

std::string StreamHead(const std::string& contentType, int status)
{
    return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
           "\r\nContent-Type: " + contentType + "\r\nConnection: close\r\n\r\n";
}

FakeSessionFn StreamSession(const std::string& head, const std::vector<std::string>& pieces, bool holdOpen)
{
    return [head, pieces, holdOpen](FakeSession& session) {
        if (!head.empty() && !session.Write(head)) {
            return;
        }
        for (const std::string& piece : pieces) {
            if (!session.Write(piece)) {
                return;
            }
        }
        if (holdOpen) {
            while (!session.Read().empty()) {
            }
        }
    };
}

std::string InstarFrameWithLength(uint32_t lengthField, const std::string& data, bool dollar)
{
    std::string header(20, '\0');
    if (dollar) {
        header[0] = '$';
    }
    header[4] = static_cast<char>(lengthField >> 24);
    header[5] = static_cast<char>(lengthField >> 16);
    header[6] = static_cast<char>(lengthField >> 8);
    header[7] = static_cast<char>(lengthField);
    return header + data;
}

std::string InstarFrame(const std::string& data, bool dollar)
{
    return InstarFrameWithLength(static_cast<uint32_t>(data.size() + 12), data, dollar);
}

std::string ActiChunk(const std::string& data)
{
    char size[8];
    snprintf(size, sizeof(size), "%04zx", data.size());
    return std::string(size) + data + "\r\n";
}

std::string MjpegPushHead(const std::string& boundary)
{
    return StreamHead("multipart/x-mixed-replace; boundary=" + boundary);
}

std::string MjpegPushPart(const std::string& jpeg, const std::string& boundary)
{
    return "--" + boundary + "\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(jpeg.size()) +
           "\r\n\r\n" + jpeg + "\r\n";
}

std::string TestJpeg()
{
    std::ifstream in(FixturesDir() + "/mjpeg/frame.jpg", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace owtest
