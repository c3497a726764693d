#include <gtest/gtest.h>
#include <unistd.h>

#include "logcapture.h"
#include "owdebuglog.h"
#include "tempdir.h"

namespace {

// Installs a given configuration (or none) for one test and captures what is written.
class LogFrontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Prev = g_pDbgLogCfg;
        for (auto& level : m_Cfg.m_LogLevels) {
            level = LOG_LEVEL_NOTICE;
        }
        g_DbgLogPid = 0;
    }
    void TearDown() override { OWSetDbgLogCfg(m_Prev); }

    bool Written(LOG_CATEG categ, LOG_LEVEL level)
    {
        owtest::LogCapture cap(true);
        OWLOG(OW_LOG, categ, level, "probe %d\n", 1);
        return cap.Records().size() == 1;
    }

    OWDbgLogCfg m_Cfg{};
    OWDbgLogCfg* m_Prev = nullptr;
    owtest::TempDir m_Dir;  // no configuration file under the redirected root
};

TEST_F(LogFrontTest, WithoutConfigurationNoticePassesAndInfoIsDropped)
{
    OWSetDbgLogCfg(nullptr);
    for (LOG_CATEG categ : {LOG_CATEG_HTTP, LOG_CATEG_SOCKET, LOG_CATEG_DEVICE_API}) {
        EXPECT_TRUE(Written(categ, LOG_LEVEL_ALARM));
        EXPECT_TRUE(Written(categ, LOG_LEVEL_NOTICE));
        EXPECT_FALSE(Written(categ, LOG_LEVEL_INFO));
        EXPECT_FALSE(Written(categ, LOG_LEVEL_DEBUG3));
    }
}

TEST_F(LogFrontTest, PerCategoryLevelAppliesWithoutProcessList)
{
    m_Cfg.m_LogLevels[LOG_CATEG_SOCKET] = LOG_LEVEL_INFO;
    OWSetDbgLogCfg(&m_Cfg);
    EXPECT_TRUE(Written(LOG_CATEG_SOCKET, LOG_LEVEL_INFO));
    EXPECT_FALSE(Written(LOG_CATEG_SOCKET, LOG_LEVEL_DEBUG));
    EXPECT_FALSE(Written(LOG_CATEG_HTTP, LOG_LEVEL_INFO));
}

TEST_F(LogFrontTest, ProcessListDecidesWhetherCategoryLevelsApply)
{
    const int32_t self = static_cast<int32_t>(getpid());
    struct Case {
        int32_t pid0, pid1;
        bool infoPasses;
    } cases[] = {
        {self + 1, self + 2, false},  // not listed: fixed threshold
        {self + 1, self, true},       // second entry: the category level decides
        {self, self + 1, true},
    };
    for (const auto& c : cases) {
        m_Cfg.m_LogLevels[LOG_CATEG_HTTP] = LOG_LEVEL_DEBUG3;
        m_Cfg.m_PidCnt = 2;
        m_Cfg.m_Pid[0] = c.pid0;
        m_Cfg.m_Pid[1] = c.pid1;
        OWSetDbgLogCfg(&m_Cfg);
        g_DbgLogPid = 0;
        EXPECT_TRUE(Written(LOG_CATEG_HTTP, LOG_LEVEL_ERROR));
        EXPECT_EQ(c.infoPasses, Written(LOG_CATEG_HTTP, LOG_LEVEL_INFO)) << c.pid0 << "," << c.pid1;
        EXPECT_EQ(self, g_DbgLogPid);
    }
}

TEST_F(LogFrontTest, FilteredCallDoesNotEvaluateItsArguments)
{
    OWSetDbgLogCfg(&m_Cfg);
    int evaluated = 0;
    auto count = [&evaluated] { return ++evaluated; };
    OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_DEBUG, "%d\n", count());
    EXPECT_EQ(0, evaluated);
    owtest::LogCapture cap(true);
    OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_ERROR, "%d\n", count());
    EXPECT_EQ(1, evaluated);
}

TEST_F(LogFrontTest, RecordCarriesNamesFileLineAndFunction)
{
    owtest::LogCapture cap;
    const int line = __LINE__ + 1;
    OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_WARN, "value %s\n", "x");
    OWLOG_ALWAYS(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG3, "always\n");
    auto recs = cap.Records();
    ASSERT_EQ(2u, recs.size());
    EXPECT_EQ(DEVICE_LOG, recs[0].type);
    EXPECT_EQ("device_api", recs[0].categ);
    EXPECT_EQ("warning", recs[0].level);
    EXPECT_EQ("logfront_test.cpp", recs[0].file);
    EXPECT_EQ(line, recs[0].line);
    EXPECT_EQ("TestBody", recs[0].func);
    EXPECT_EQ("value x\n", recs[0].message);
    EXPECT_EQ("always\n", recs[1].message);
}

TEST_F(LogFrontTest, UnknownEnumeratorsPrintAsUnknown)
{
    EXPECT_STREQ("unknown", Enum2String<LOG_LEVEL>(static_cast<LOG_LEVEL>(9)));
    EXPECT_STREQ("unknown", Enum2String<LOG_CATEG>(static_cast<LOG_CATEG>(5)));
    EXPECT_STREQ("debug3", Enum2String<LOG_LEVEL>(LOG_LEVEL_DEBUG3));
    EXPECT_STREQ("http", Enum2String<LOG_CATEG>(LOG_CATEG_HTTP));
}

TEST_F(LogFrontTest, ConfigurationFileIsLoadedFromThePackRoot)
{
    OWSetDbgLogCfg(nullptr);
    m_Dir.WriteFile("/var/packages/Ostwatch/target/@ostwatch/dbglog.conf",
                    "# levels\ndefault=2\n66=7\n");
    EXPECT_TRUE(Written(LOG_CATEG_UTILS, LOG_LEVEL_DEBUG3));
    ASSERT_NE(nullptr, g_pDbgLogCfg);
    EXPECT_FALSE(Written(LOG_CATEG_HTTP, LOG_LEVEL_NOTICE));
    EXPECT_TRUE(Written(LOG_CATEG_HTTP, LOG_LEVEL_WARN));
}

}  // namespace
