// The stream FIFO and its media units, fed from JPEG fixtures.
#include "recorderhost/streamfifo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fixturesdir.h"
#include "recorderhost/hostfunctables.h"

namespace {

std::vector<unsigned char> ReadFixture(const std::string& name)
{
    std::ifstream in(owtest::FixturesDir() + "/recorderhost/" + name, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

MediaUnit* Take(StreamFifo& fifo, int seq)
{
    return dynamic_cast<MediaUnit*>(fifo.GetNextUnit(seq));
}

TEST(StreamFifo, HandsOutCopiesInSequence)
{
    StreamFifo fifo;
    EXPECT_EQ(fifo.GetNextUnit(kFifoStartSeq), nullptr);
    EXPECT_EQ(fifo.PushFile(owtest::FixturesDir() + "/recorderhost/plain.jpg"), 1);
    EXPECT_EQ(fifo.PushFile(owtest::FixturesDir() + "/recorderhost/marked.jpg"), 2);
    EXPECT_EQ(fifo.PushFile(owtest::FixturesDir() + "/recorderhost/missing.jpg"), -1);

    struct Case {
        int after;
        int seq;  // 0: none
        const char* fixture;
    };
    for (const Case& c : {Case{kFifoStartSeq, 1, "plain.jpg"}, Case{1, 2, "marked.jpg"}, Case{2, 0, ""},
                          Case{0, 1, "plain.jpg"}}) {
        SCOPED_TRACE(c.after);
        MediaUnit* unit = Take(fifo, c.after);
        if (c.seq == 0) {
            EXPECT_EQ(unit, nullptr);
            continue;
        }
        ASSERT_NE(unit, nullptr);
        const std::vector<unsigned char> want = ReadFixture(c.fixture);
        EXPECT_EQ(unit->GetSeq(), c.seq);
        ASSERT_EQ(unit->GetSize(), want.size());
        EXPECT_EQ(std::vector<unsigned char>(unit->GetData(), unit->GetData() + unit->GetSize()), want);
        EXPECT_EQ(unit->GetSize2(), 0u);
        EXPECT_EQ(unit->GetData2(), nullptr);
        DPObjectBase* obj = unit;
        ReleaseMediaUnit(obj);
        EXPECT_EQ(obj, nullptr);
    }
    EXPECT_EQ(fifo.Served(), 3u);
    EXPECT_EQ(fifo.Size(), 2u);
}

TEST(StreamFifo, KeepsTheLastUnitsAndTheSecondBuffer)
{
    StreamFifo fifo(2);
    fifo.Push({1});
    fifo.Push({2});
    EXPECT_EQ(fifo.Push({3}, {7, 8}), 3);
    EXPECT_EQ(fifo.Size(), 2u);
    MediaUnit* unit = Take(fifo, kFifoStartSeq);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetSeq(), 2);
    delete unit;
    unit = Take(fifo, 2);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetSize2(), 2u);
    EXPECT_EQ(unit->GetData2()[1], 8);
    DPObjectBase* obj = unit;
    ReleaseMediaUnit(obj);
}

TEST(StreamFifo, ReleaseFunctionsTouchOnlyTheirOwnKind)
{
    StreamFifo fifo;
    DPObjectBase* notAUnit = &fifo;
    ReleaseMediaUnit(notAUnit);
    EXPECT_EQ(notAUnit, nullptr);
    EXPECT_EQ(fifo.Size(), 0u);  // still alive
    DPObjectBase* none = nullptr;
    ReleaseMediaUnit(none);
    ReleaseMF(none);
    EXPECT_EQ(none, nullptr);
    DPObjectBase* fetcher = MFFactory();
    ASSERT_NE(fetcher, nullptr);
    ReleaseMF(fetcher);
    EXPECT_EQ(fetcher, nullptr);
}

}  // namespace
