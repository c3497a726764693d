#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "camsearch/camsearchprobe.h"

namespace {

TEST(SearchProbeTest, TargetsAreTheThreeFixedOnesInOrder)
{
    const std::vector<__tag_UDP_SEARCH_ENV> targets = GetUDPSearchEnv();
    ASSERT_EQ(3u, targets.size());
    struct Want {
        const char* addr;
        int reply, dst, dst2, type;
    };
    const Want want[] = {
        {"255.255.255.255", 11111, 81, -1, 0},
        {"239.255.255.250", 8002, 8002, -1, 1},
        {"255.255.255.255", 19991, 19998, 19998, 2},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(want[i].addr, targets[i].strAddr);
        EXPECT_EQ(want[i].reply, targets[i].nReplyPort);
        EXPECT_EQ(want[i].dst, targets[i].nDstPort);
        EXPECT_EQ(want[i].dst2, targets[i].nDstPort2);
        EXPECT_EQ(want[i].type, targets[i].nSearchType);
    }
}

TEST(SearchProbeTest, ProbeBodiesAreByteExact)
{
    const std::vector<__tag_UDP_SEARCH_ENV> targets = GetUDPSearchEnv();
    ASSERT_EQ(3u, targets.size());
    EXPECT_EQ(std::string("{\"command\":0,\"source\":{\"mac\":\"00:11:32:AB:CD:EF\",\"port\":11111}}"),
              GetSearchCmdContent(targets[0], "00:11:32:AB:CD:EF"));
    EXPECT_EQ(std::string("{\"command\":0,\"source\":{\"mac\":\"\",\"port\":11111}}"),
              GetSearchCmdContent(targets[0], ""));
    const char hds[] = "SEARCH * HDS/1.0\r\nCSeq:1\r\nClient-ID:Ostwatch\r\n"
                       "Accept-Type:text/HDP\r\nContent-Length:0\r\n\r\n";
    const std::string hdsBody = GetSearchCmdContent(targets[1], "00:11:32:AB:CD:EF");
    EXPECT_EQ(std::string(hds, strlen(hds)), hdsBody);
    EXPECT_EQ(88u, hdsBody.size());
    EXPECT_EQ(std::string("{\"blKorvSearch\":true}"), GetSearchCmdContent(targets[2], "x"));
}

TEST(SearchProbeTest, ReplyPortOfTheTargetGoesIntoTheJsonProbe)
{
    __tag_UDP_SEARCH_ENV env;
    env.nSearchType = 0;
    env.nReplyPort = 40000;
    EXPECT_EQ("{\"command\":0,\"source\":{\"mac\":\"m\",\"port\":40000}}",
              GetSearchCmdContent(env, "m"));
}

TEST(SearchProbeTest, UnknownProbeTypeGivesEmptyBody)
{
    __tag_UDP_SEARCH_ENV env;
    for (int type : {7, -1, 3}) {
        env.nSearchType = type;
        EXPECT_EQ("", GetSearchCmdContent(env, "00:11:32:AB:CD:EF")) << type;
    }
}

TEST(SearchProbeTest, ModelAliasTableEndsWithEmptyRow)
{
    size_t rows = 0;
    while (g_CamModelAliasTable[rows].szReportedModel[0] != '\0') {
        ++rows;
    }
    EXPECT_EQ(11u, rows);
    EXPECT_STREQ("", g_CamModelAliasTable[rows].szVendor);
    EXPECT_STREQ("", g_CamModelAliasTable[rows].szCatalogModel);
    EXPECT_STREQ("Cube HD1080", g_CamModelAliasTable[rows - 1].szCatalogModel);
}

}  // namespace
