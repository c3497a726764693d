#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "owhttp_authmemo.h"

using namespace DPNet;

namespace {

// Every test of this program starts with no camera remembered.
class ForgetBetweenTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ForgetAuthSchemes(); }
};

const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetBetweenTests);
    return true;
}();

}  // namespace

TEST(AuthMemoTest, SchemeOfChallengeTable)
{
    const struct {
        const char* challenge;
        AuthScheme scheme;
    } cases[] = {
        {"", AuthScheme::UNKNOWN},
        {"  ", AuthScheme::UNKNOWN},
        {" Basic realm=\"x\"", AuthScheme::BASIC},
        {"BASIC realm=x", AuthScheme::BASIC},
        {" Digest realm=\"x\", nonce=\"n\"", AuthScheme::DIGEST},
        {"Basic realm=\"x\", DIGEST realm=\"x\", nonce=\"n\"", AuthScheme::DIGEST},
        {"Negotiate abc", AuthScheme::OTHER},
        {"Bearer realm=\"x\"", AuthScheme::OTHER},
    };
    for (const auto& tc : cases) {
        EXPECT_EQ(tc.scheme, AuthSchemeOfChallenge(tc.challenge)) << tc.challenge;
    }
}

TEST(AuthMemoTest, KeyedByHostAndPortAndFollowsChanges)
{
    ASSERT_TRUE(kRegistered);
    EXPECT_EQ(AuthScheme::UNKNOWN, KnownAuthScheme("cam", 80));
    RememberAuthScheme("Cam", 80, AuthScheme::BASIC);
    EXPECT_EQ(AuthScheme::BASIC, KnownAuthScheme("cam", 80));
    EXPECT_EQ(AuthScheme::UNKNOWN, KnownAuthScheme("cam", 8080));
    EXPECT_EQ(AuthScheme::UNKNOWN, KnownAuthScheme("cam2", 80));
    RememberAuthScheme("cam", 80, AuthScheme::UNKNOWN);
    EXPECT_EQ(AuthScheme::BASIC, KnownAuthScheme("cam", 80));
    RememberAuthScheme("cam", 80, AuthScheme::DIGEST);
    EXPECT_EQ(AuthScheme::DIGEST, KnownAuthScheme("cam", 80));
    RememberAuthScheme("", 80, AuthScheme::BASIC);
    EXPECT_EQ(AuthScheme::UNKNOWN, KnownAuthScheme("", 80));
    ForgetAuthSchemes();
    EXPECT_EQ(AuthScheme::UNKNOWN, KnownAuthScheme("cam", 80));
}

TEST(AuthMemoTest, BoundedOldestGoesFirst)
{
    for (size_t i = 0; i <= kAuthMemoSize; ++i) {
        RememberAuthScheme("10.0.0.1", static_cast<int>(i + 1), AuthScheme::BASIC);
    }
    EXPECT_EQ(AuthScheme::UNKNOWN, KnownAuthScheme("10.0.0.1", 1));
    EXPECT_EQ(AuthScheme::BASIC, KnownAuthScheme("10.0.0.1", 2));
    EXPECT_EQ(AuthScheme::BASIC, KnownAuthScheme("10.0.0.1", static_cast<int>(kAuthMemoSize + 1)));
    // Changing a known camera does not make it the newest nor evict another.
    RememberAuthScheme("10.0.0.1", 2, AuthScheme::DIGEST);
    EXPECT_EQ(AuthScheme::BASIC, KnownAuthScheme("10.0.0.1", 3));
}

TEST(AuthMemoTest, SharedByThreads)
{
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 2000; ++i) {
                const int port = 1 + (i % 250) + t * 250;  // 1000 cameras: below the bound, none dropped
                RememberAuthScheme("cam", port, i % 2 ? AuthScheme::DIGEST : AuthScheme::BASIC);
                if (KnownAuthScheme("cam", port) == AuthScheme::UNKNOWN) {
                    ++wrong;
                }
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    EXPECT_EQ(0, wrong.load());
}
