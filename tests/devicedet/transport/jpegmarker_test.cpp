#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jpegframes.h"
#include "transport/jpegmarker.h"
#include "transport/partbuffer.h"

using dettest::MakeJpeg;

namespace {

const int kCom = 254;
const int kApp1 = 225;

// Runs the reader with a fresh small buffer; the payload, or "<fail>".
std::string Payload(const std::string& jpeg, int code, const std::vector<int>& prefix)
{
    char* out = new char[2];
    unsigned capacity = 2;
    int len = -7;
    const int r = dettransport::ReadJpegMarker(jpeg.data(), static_cast<unsigned>(jpeg.size()),
                                               code, prefix.data(),
                                               static_cast<unsigned>(prefix.size()), out,
                                               capacity, len);
    std::string payload = r == 0 ? std::string(out, static_cast<size_t>(len)) : "<fail>";
    if (r == 0) {
        EXPECT_GE(capacity, static_cast<unsigned>(len));
    }
    delete[] out;
    return payload;
}

}  // namespace

TEST(JpegMarkerTest, KeepsTheFirstSegmentOfTheCodeThatBeginsWithThePrefix)
{
    const std::string frame =
        MakeJpeg({{kApp1, "AB"}, {kCom, "motion=0"}, {kApp1, "ABCD-alarm=1"}, {kCom, "x"}});
    struct Case {
        const char* name;
        int code;
        std::vector<int> prefix;
        std::string payload;
    };
    const std::vector<Case> cases = {
        {"no prefix: first of the code", kCom, {}, "motion=0"},
        {"shorter payload skipped", kApp1, {'A', 'B', 'C'}, "ABCD-alarm=1"},
        {"prefix on the first", kApp1, {'A', 'B'}, "AB"},
        {"no match", kApp1, {'Z'}, "<fail>"},
        {"value above 255 never matches", kApp1, {'A' + 256}, "<fail>"},
        {"code absent", 226, {}, "<fail>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.payload, Payload(frame, c.code, c.prefix)) << c.name;
    }
}

// Broken frames give -1 through libjpeg's error path, never an exit; the reader stays usable.
TEST(JpegMarkerTest, BrokenFramesFailWithoutEndingTheProcess)
{
    const std::string frame = MakeJpeg({{kCom, "motion=1"}});
    const std::vector<std::pair<const char*, std::string>> broken = {
        {"cut in the header", frame.substr(0, 30)},
        {"cut after the segment", frame.substr(0, frame.find("motion=1") + 8)},
        {"no JPEG", std::string(200, 'x')},
        {"one byte", std::string(1, '\xff')},
    };
    for (int round = 0; round < 50; ++round) {
        for (const auto& b : broken) {
            ASSERT_EQ("<fail>", Payload(b.second, kCom, {})) << b.first;
        }
    }
    // A code libjpeg does not save (not APPn or COM) is an error of the library as well.
    EXPECT_EQ("<fail>", Payload(frame, 0x10, {}));
    EXPECT_EQ("motion=1", Payload(frame, kCom, {}));

    char* out = nullptr;
    unsigned capacity = 0;
    int len = 0;
    EXPECT_EQ(-1, dettransport::ReadJpegMarker(nullptr, 10, kCom, nullptr, 0, out, capacity, len));
    EXPECT_EQ(-1, dettransport::ReadJpegMarker(frame.data(), 0, kCom, nullptr, 0, out, capacity, len));
    EXPECT_EQ(nullptr, out);
}

TEST(JpegMarkerTest, BufferGrowsToThePayloadAndIsReused)
{
    const std::string big(60000, 'q');
    const std::string frame = MakeJpeg({{kCom, big}});
    char* out = nullptr;
    unsigned capacity = 0;
    int len = 0;
    ASSERT_EQ(0, dettransport::ReadJpegMarker(frame.data(), static_cast<unsigned>(frame.size()),
                                              kCom, nullptr, 0, out, capacity, len));
    EXPECT_EQ(60000, len);
    EXPECT_EQ(60000u, capacity);
    const char* kept = out;
    const std::string small = MakeJpeg({{kCom, "on"}});
    ASSERT_EQ(0, dettransport::ReadJpegMarker(small.data(), static_cast<unsigned>(small.size()),
                                              kCom, nullptr, 0, out, capacity, len));
    EXPECT_EQ(kept, out);
    EXPECT_EQ(2, len);
    EXPECT_EQ(60000u, capacity);
    delete[] out;
}

TEST(PartBufferTest, GrowsOnlyWithinTheBound)
{
    char* buf = nullptr;
    unsigned capacity = 0;
    EXPECT_TRUE(dettransport::FitBuffer(buf, capacity, 1024, dettransport::kMaxEventPartBytes));
    EXPECT_EQ(1024u, capacity);
    char* first = buf;
    EXPECT_TRUE(dettransport::FitBuffer(buf, capacity, 10, dettransport::kMaxEventPartBytes));
    EXPECT_EQ(first, buf);
    EXPECT_FALSE(dettransport::FitBuffer(buf, capacity, dettransport::kMaxEventPartBytes + 1,
                                         dettransport::kMaxEventPartBytes));
    EXPECT_EQ(first, buf);
    EXPECT_EQ(1024u, capacity);
    EXPECT_TRUE(dettransport::FitBuffer(buf, capacity, dettransport::kMaxEventPartBytes,
                                        dettransport::kMaxEventPartBytes));
    EXPECT_EQ(dettransport::kMaxEventPartBytes, capacity);
    delete[] buf;
}
