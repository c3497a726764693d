#include <gtest/gtest.h>

#include <vector>

#include "owncam/korvcamutils.h"
#include "logcapture.h"

namespace {

// An event message: flag, mask, length field, one 2-byte slot per mask bit, then the grid's
// width and height and `gridBytes` bytes of grid (0xA0 + index).
std::vector<char> Message(uint32_t mask, uint16_t lengthField, int16_t width, int16_t height,
                          size_t gridBytes)
{
    std::vector<char> msg(8 + 6, 0);
    msg[0] = 1;
    msg[2] = static_cast<char>(mask >> 24);
    msg[3] = static_cast<char>(mask >> 16);
    msg[4] = static_cast<char>(mask >> 8);
    msg[5] = static_cast<char>(mask);
    msg[6] = static_cast<char>(lengthField >> 8);
    msg[7] = static_cast<char>(lengthField);
    msg.resize(msg.size() + 2 * static_cast<size_t>(CountOne(mask)), 0);
    msg.push_back(static_cast<char>(static_cast<uint16_t>(width) >> 8));
    msg.push_back(static_cast<char>(width));
    msg.push_back(static_cast<char>(static_cast<uint16_t>(height) >> 8));
    msg.push_back(static_cast<char>(height));
    for (size_t i = 0; i < gridBytes; ++i) {
        msg.push_back(static_cast<char>(0xA0 + i));
    }
    return msg;
}

}  // namespace

TEST(KorvcamEventTest, CountOne)
{
    EXPECT_EQ(4, CountOne(0xF0));
    EXPECT_EQ(0, CountOne(0));
    EXPECT_EQ(32, CountOne(0xFFFFFFFFU));
    EXPECT_EQ(3, CountOne(0x1005));
}

TEST(KorvcamEventTest, EventTypesFromTheMask)
{
    std::vector<char> msg = {1, 0, 0x00, 0x00, 0x10, 0x05, 0, 0};
    const struct {
        int detType;
        bool want;
    } cases[] = {{1, true}, {3, true}, {9, true}, {4, false}, {10, false}, {0, false}, {2, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.want, HasKorvcamEvent(msg.data(), 8, c.detType)) << c.detType;
    }
    std::vector<char> others = {1, 0, 0, 0, 0, 0x0A, 0, 0};  // bits 1 and 3
    EXPECT_TRUE(HasKorvcamEvent(others.data(), 8, 4));
    EXPECT_TRUE(HasKorvcamEvent(others.data(), 8, 10));
    EXPECT_FALSE(HasKorvcamEvent(others.data(), 8, 1));
}

TEST(KorvcamEventTest, NoEventWithoutFlagOrFullHeader)
{
    std::vector<char> msg = {1, 0, 0x7F, 0x7F, 0x7F, 0x7F, 0, 0};
    EXPECT_TRUE(HasKorvcamEvent(msg.data(), 8));
    EXPECT_FALSE(HasKorvcamEvent(msg.data(), 7));
    EXPECT_FALSE(HasKorvcamEvent(nullptr, 8));
    for (int type : {1, 3, 4, 9, 10}) {
        EXPECT_FALSE(HasKorvcamEvent(msg.data(), 7, type)) << type;
    }
    msg[0] = 0;
    EXPECT_FALSE(HasKorvcamEvent(msg.data(), 8));
    for (int type : {1, 3, 4, 9, 10}) {
        EXPECT_FALSE(HasKorvcamEvent(msg.data(), 8, type)) << type;
    }
}

TEST(KorvcamEventTest, GridSizes)
{
    EXPECT_EQ(16, CalcKorvcamMDSize(16, 8));
    EXPECT_EQ(1, CalcKorvcamMDSize(3, 3));
    EXPECT_EQ(32, CalcKorvcamOWRDetMDSize(16, 8));
    EXPECT_EQ(2, CalcKorvcamOWRDetMDSize(3, 3));
}

TEST(KorvcamEventTest, MotionGridIsFoundAfterTheEventSlots)
{
    owtest::LogCapture log;
    std::vector<char> msg = Message(0x00000001, 28, 16, 8, 16);
    char* grid = nullptr;
    short width = 0;
    short height = 0;
    ASSERT_EQ(1, GetKorvcamMDArray(msg.data(), static_cast<int>(msg.size()), grid, width, height));
    EXPECT_EQ(msg.data() + 20, grid);
    EXPECT_EQ(16, width);
    EXPECT_EQ(8, height);
    EXPECT_EQ(static_cast<char>(0xA0), grid[0]);
    EXPECT_EQ(static_cast<char>(0xAF), grid[15]);
    EXPECT_TRUE(log.Contains("MDArrayWidth:16 MDArrayHeight:8"));
    EXPECT_TRUE(log.Contains("EventType:1"));

    // Three event bits: three slots before the dimensions.
    std::vector<char> three = Message(0x00001005, 28, 16, 8, 16);
    ASSERT_EQ(1, GetKorvcamMDArray(three.data(), static_cast<int>(three.size()), grid, width,
                                   height));
    EXPECT_EQ(three.data() + 24, grid);
}

TEST(KorvcamEventTest, IncompleteMotionGridIsRefused)
{
    const struct {
        const char* name;
        std::vector<char> msg;
        int len;  // -1: the whole message
        short wantWidth;
    } cases[] = {
        {"length field below grid + 12", Message(1, 27, 16, 8, 16), -1, 16},
        {"message shorter than the grid", Message(1, 28, 16, 8, 16), 35, 16},
        {"dimensions cut off", Message(1, 28, 16, 8, 16), 19, -7},
        {"no motion bit", Message(0x1004, 28, 16, 8, 16), -1, -7},
        {"negative width", Message(1, 200, -16, 8, 16), -1, -16},
        {"header only", Message(1, 28, 16, 8, 16), 8, -7},
    };
    for (const auto& c : cases) {
        std::vector<char> msg = c.msg;
        char* grid = nullptr;
        short width = -7;
        short height = -7;
        const int len = c.len < 0 ? static_cast<int>(msg.size()) : c.len;
        EXPECT_EQ(0, GetKorvcamMDArray(msg.data(), len, grid, width, height)) << c.name;
        EXPECT_EQ(nullptr, grid) << c.name;
        EXPECT_EQ(c.wantWidth, width) << c.name;
    }
    std::vector<char> ok = Message(1, 28, 16, 8, 16);
    ok[0] = 0;
    char* grid = nullptr;
    short width = 0;
    short height = 0;
    EXPECT_EQ(0, GetKorvcamMDArray(ok.data(), static_cast<int>(ok.size()), grid, width, height));
}
