// The pack is built with 64-bit file offsets on every target. On 32-bit ARM the plain interfaces
// fail with EOVERFLOW once a directory offset, an inode number or a file size passes 32 bits:
// readdir() then ends a listing early and stat() fails on a large file.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <set>
#include <string>

#include "tempdir.h"

static_assert(sizeof(off_t) == 8, "build with _FILE_OFFSET_BITS=64");

TEST(LargeFileTest, ReaddirListsEveryEntry)
{
    owtest::TempDir dir(false);
    std::set<std::string> want;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "vendor" + std::to_string(i) + ".conf";
        dir.WriteFile("list/" + name, "x");
        want.insert(name);
    }
    DIR* d = opendir((dir.Path() + "/list").c_str());
    ASSERT_NE(nullptr, d);
    std::set<std::string> got;
    errno = 0;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") {
            got.insert(name);
        }
    }
    EXPECT_EQ(0, errno);
    closedir(d);
    EXPECT_EQ(want, got);
}

TEST(LargeFileTest, StatReportsSizesPastFourGiB)
{
    owtest::TempDir dir(false);
    const std::string path = dir.Path() + "/big.bin";
    const int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    const int64_t size = (int64_t{5} << 30) + 3;  // sparse: takes no space
    ASSERT_EQ(0, ftruncate(fd, size));
    close(fd);
    struct stat st {};
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_EQ(size, static_cast<int64_t>(st.st_size));
}
