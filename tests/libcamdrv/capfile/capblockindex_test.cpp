// The per-file block index behind the block reader and loader: a settled file is served from
// its index with the same sections and checksums as a fresh read, and any change of the file
// (content, size, replacement, removal) is seen at the next load.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "capfile/capfile.h"
#include "owpaths.h"
#include "tempdir.h"

namespace {

const char* const kFile = "/tmp/index.conf";

// Dates the file `secondsBack` seconds back, so that its index may be kept.
void Settle(const char* szFixedPath, int secondsBack)
{
    timespec times[2] = {};
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= secondsBack;
    times[1] = times[0];
    ASSERT_EQ(0, utimensat(AT_FDCWD, OWPaths::Resolve(szFixedPath).c_str(), times, 0));
}

struct Loaded {
    int ret;
    int checksum;
    std::list<KeyValueMap> list;
    bool operator==(const Loaded& o) const
    {
        return ret == o.ret && checksum == o.checksum && list == o.list;
    }
};

Loaded Load(const std::string& block, bool expand = false)
{
    Loaded r{0, 7, {}};
    r.ret = LoadConfDesc(block, kFile, r.list, r.checksum, expand);
    return r;
}

Loaded LoadKept(const std::string& block, int checksum = 7)
{
    Loaded r{0, checksum, {}};
    r.ret = LoadConfDescKept(block, kFile, r.list, r.checksum, true);
    return r;
}

Loaded Read(const char* block)
{
    Loaded r{0, 7, {}};
    r.ret = FileGetSectionMapList(kFile, block, r.list, r.checksum);
    return r;
}

TEST(CapBlockIndex, SettledFileReadsAsAFreshOne)
{
    const std::string text =
        "note\n[V*A]\n{BasicSettings}\n\tapi = a\n{s1}\n\tresolutions[h264] = 640x480\n"
        "[V*Empty]\n[V*Next]\n\tk = shared\n"
        "[V*Dup]\n\tk = first\n[V*Dup]\n\tk = second\n"
        "[V*Blank]\n[V*A]\n"
        "[V*Last]\r\n\tk = crlf\r\n\tno_eol = 1";
    const struct {
        const char* block;
        bool expand;
    } cases[] = {{"V*A", false}, {"V*A", true}, {"V*Empty", false}, {"V*Dup", false},
                 {"V*Blank", false}, {"V*Last", false}, {"V*None", false}, {"", false}};
    owtest::TempDir dir;
    dir.WriteFile(kFile, text);
    std::vector<Loaded> fresh, freshRead;
    for (const auto& c : cases) {
        fresh.push_back(Load(c.block, c.expand));
        freshRead.push_back(Read(c.block));
    }
    Settle(kFile, 60);
    for (int round = 0; round < 2; ++round) {  // the first round builds the index, the second uses it
        for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
            EXPECT_EQ(fresh[i], Load(cases[i].block, cases[i].expand)) << cases[i].block << " " << round;
            EXPECT_EQ(freshRead[i], Read(cases[i].block)) << cases[i].block << " " << round;
        }
    }
    // Kept results: the same as a load each time, whatever checksum the caller starts with.
    for (const char* block : {"V*A", "V*Empty", "V*None", "V*Blank"}) {
        for (int start : {7, 8}) {
            Loaded want = Load(block, true);
            want.checksum = want.checksum == 7 ? start : want.checksum;
            EXPECT_EQ(want, LoadKept(block, start)) << block;
        }
    }
    EXPECT_EQ("shared", Load("V*Empty").list.back().at("k"));
    EXPECT_EQ("first", Read("V*Dup").list.back().at("k"));
}

TEST(CapBlockIndex, ChangedReplacedOrRemovedFileIsSeen)
{
    owtest::TempDir dir;
    dir.WriteFile(kFile, "[V*A]\n\tk = one\n[V*B]\n\tk = bee\n");
    Settle(kFile, 60);
    ASSERT_EQ("one", Load("V*A").list.back().at("k"));
    ASSERT_EQ("one", Load("V*A").list.back().at("k"));

    // Same size, other bytes, an older time stamp than before.
    dir.WriteFile(kFile, "[V*A]\n\tk = two\n[V*B]\n\tk = bee\n");
    Settle(kFile, 120);
    EXPECT_EQ("two", Load("V*A").list.back().at("k"));
    EXPECT_EQ("two", LoadKept("V*A").list.back().at("k"));
    dir.WriteFile(kFile, "[V*A]\n\tk = 2b2\n[V*B]\n\tk = bee\n");
    Settle(kFile, 180);
    EXPECT_EQ("2b2", LoadKept("V*A").list.back().at("k"));

    // Blocks moved (other offsets), the file just written.
    dir.WriteFile(kFile, "[V*B]\n\tk = longer bee\n[V*A]\n\tk = three\n");
    EXPECT_EQ("three", Load("V*A").list.back().at("k"));
    EXPECT_EQ("longer bee", Read("V*B").list.back().at("k"));

    // Replaced by another file (rename over it) with the first file's time stamp.
    dir.WriteFile("/tmp/other.conf", "[V*A]\n\tk = four\n[V*B]\n\tk = bee\n");
    Settle("/tmp/other.conf", 120);
    ASSERT_EQ(0, std::rename(OWPaths::Resolve("/tmp/other.conf").c_str(),
                             OWPaths::Resolve(kFile).c_str()));
    EXPECT_EQ("four", Load("V*A").list.back().at("k"));

    ASSERT_EQ(0, std::remove(OWPaths::Resolve(kFile).c_str()));
    EXPECT_EQ(-1, Load("V*A").ret);
    EXPECT_EQ(-1, Read("V*A").ret);
}

}  // namespace
