// The JPEG helpers: marker reading from fixtures, and libjpeg errors returning to the
// guarded call without ending the process or skipping the caller's destructors.
#include "recorderhost/jpeghelpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fixturesdir.h"

namespace {

std::vector<unsigned char> Fixture(const std::string& name)
{
    std::ifstream in(owtest::FixturesDir() + "/recorderhost/" + name, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Counts destructions, to prove no unwinding is skipped around a failing decode.
struct Sentinel {
    explicit Sentinel(int* count) : m_Count(count) {}
    ~Sentinel() { ++*m_Count; }
    int* m_Count;
};

// The payloads of the saved markers of `code`, or the header result when reading failed.
int ReadMarkers(const std::vector<unsigned char>& jpeg, int code, std::vector<std::string>& payloads,
                int* destroyed)
{
    Sentinel guard(destroyed);
    std::string owned = "kept alive across the decode";
    jpeg_decompress_struct cinfo;
    JpegErrorMgr err;
    SetJpegExit(&cinfo, &err);
    if (!JpegCreateDecompress(&cinfo)) {
        return -2;
    }
    int ret = -3;
    if (SetJpegSrcInfo(&cinfo, jpeg.data(), jpeg.size()) && JpegSaveMarkers(&cinfo, code, 0xffff)) {
        ret = JpegReadHeader(&cinfo, true);
        if (ret == JPEG_HEADER_OK) {
            for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
                payloads.emplace_back(reinterpret_cast<char*>(m->data), m->data_length);
            }
        }
    }
    JpegAbortDecompress(&cinfo);
    JpegDestroyDecompress(&cinfo);
    EXPECT_EQ(owned.size(), 28u);
    return ret;
}

TEST(JpegHelpers, ReadsTheMarkersOfAFrame)
{
    int destroyed = 0;
    std::vector<std::string> payloads;
    EXPECT_EQ(ReadMarkers(Fixture("marked.jpg"), JPEG_COM, payloads, &destroyed), JPEG_HEADER_OK);
    EXPECT_EQ(payloads, (std::vector<std::string>{"X", "EVT:motion=1;level=7"}));
    payloads.clear();
    EXPECT_EQ(ReadMarkers(Fixture("plain.jpg"), JPEG_COM, payloads, &destroyed), JPEG_HEADER_OK);
    EXPECT_TRUE(payloads.empty());
    EXPECT_EQ(destroyed, 2);
}

TEST(JpegHelpers, ErrorsReturnToTheGuardedCall)
{
    const std::vector<unsigned char> good = Fixture("marked.jpg");
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    const std::vector<Case> cases = {
        {"truncated in a marker", std::vector<unsigned char>(good.begin(), good.begin() + 12)},
        {"not a jpeg", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
        {"broken segment length", {0xff, 0xd8, 0xff, 0xfe, 0x00, 0x01, 0xff, 0xd9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int destroyed = 0;
        std::vector<std::string> payloads;
        EXPECT_EQ(ReadMarkers(c.bytes, JPEG_COM, payloads, &destroyed), -1);
        EXPECT_EQ(destroyed, 1);
    }
    // An empty input is refused by the source set-up.
    int destroyed = 0;
    std::vector<std::string> payloads;
    EXPECT_EQ(ReadMarkers({}, JPEG_COM, payloads, &destroyed), -3);
    EXPECT_EQ(destroyed, 1);
}

TEST(JpegHelpers, KeepsTheMessageInsteadOfPrinting)
{
    jpeg_decompress_struct cinfo;
    JpegErrorMgr err;
    SetJpegExit(&cinfo, &err);
    ASSERT_TRUE(JpegCreateDecompress(&cinfo));
    const unsigned char junk[] = {1, 2, 3, 4};
    ASSERT_TRUE(SetJpegSrcInfo(&cinfo, junk, sizeof(junk)));
    EXPECT_EQ(JpegReadHeader(&cinfo, true), -1);
    EXPECT_NE(std::string(err.message), "");
    JpegDestroyDecompress(&cinfo);
}

}  // namespace
