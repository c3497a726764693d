// Event streams of cameras that keep one connection open, for the fake device's take-over
// routes: an HTTP head followed by records or lines that never end (or end with a close), the
// Instar data channel's '$' frames and the ACTi motion-information chunks.
//
//   dev.On("GET", "/events").TakeOver(owtest::StreamSession(owtest::StreamHead("text/plain"),
//                                                          {"motion=1\r\n", "motion=0\r\n"}));
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fakedevice.h"

namespace owtest {

// "HTTP/1.1 200 OK" with the content type and no length (the body runs until the close).
std::string StreamHead(const std::string& contentType, int status = 200);

// A session that writes `head` and each piece in order, then closes the connection, or with
// `holdOpen` waits until the client closes it (or the device stops).
FakeSessionFn StreamSession(const std::string& head, const std::vector<std::string>& pieces,
                            bool holdOpen = false);

// An Instar frame: a 20-byte header ('$' first when `dollar`, the big-endian length field in
// bytes 4 to 7 = the data's length plus 12), then the data.
std::string InstarFrame(const std::string& data, bool dollar = true);
// A header whose length field says `lengthField`, followed by `data` as given.
std::string InstarFrameWithLength(uint32_t lengthField, const std::string& data, bool dollar = true);

// An ACTi chunk: the data's length as four hexadecimal digits, the data and CR LF.
std::string ActiChunk(const std::string& data);

// MJPEG by server push: the head of the stream ("multipart/x-mixed-replace" with the boundary)
// and one part (the boundary line, the part's type and length, the picture). A camera's push
// path served as .Reply(FakeReply::Raw("")).TakeOver(StreamSession(MjpegPushHead(b), parts, true)).
std::string MjpegPushHead(const std::string& boundary);
std::string MjpegPushPart(const std::string& jpeg, const std::string& boundary);
// A small JPEG picture of the fixtures (64 by 48, grey: tests/fixtures/mjpeg/frame.jpg).
std::string TestJpeg();

}  // namespace owtest
