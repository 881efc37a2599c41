// A damaged file kept beside itself: as a second name where the file system
// has them, as a copy of its bytes where it has not (the browser's). Both
// keep what the file held and its permissions, replace an older copy whole,
// never write through a link, leave a folder under the copy's name alone and
// leave no temporary file behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/kept_copy.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Way {
  const char* name;
  bool (*keep)(const std::string&, const std::string&, std::string*);
};
const Way kWays[] = {{"linked", engine::KeepCopy}, {"copied", engine::KeepCopyOfBytes}};

TEST(KeptCopy, HoldsTheFileAndItsPermissionsAndReplacesAnOlderCopyWhole) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    cqtest::TempDir dir;
    const std::string file = dir.path() + "/gamedata.txt", copy = file + ".damaged";
    std::string bytes = "{\"currentStars\": 1";
    bytes += std::string(200000, '\xff');  // more than one read's worth, and not text
    Write(file, bytes);
    ::chmod(file.c_str(), 0640);
    Write(copy, "an older damage, much longer than the new one ................................");
    std::string error;
    ASSERT_TRUE(way.keep(file, copy, &error)) << error;
    EXPECT_EQ(Read(copy), bytes);
    EXPECT_EQ(Read(file), bytes) << "the file itself is left as it was";
    struct stat st {};
    ASSERT_EQ(::stat(copy.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(cqtest::FileNames(dir.path()), (std::set<std::string>{"gamedata.txt", "gamedata.txt.damaged"}));
  }
}

TEST(KeptCopy, NeverWritesThroughALinkAndLeavesAFolderUnderTheCopysName) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    cqtest::TempDir dir;
    const std::string file = dir.path() + "/gamedata.txt", copy = file + ".damaged";
    const std::string outside = dir.path() + "/outside";
    Write(file, "damaged");
    Write(outside, "someone else's");
    fs::create_symlink(outside, copy);
    std::string error;
    ASSERT_TRUE(way.keep(file, copy, &error)) << error;
    EXPECT_FALSE(fs::is_symlink(copy)) << "the link is replaced";
    EXPECT_EQ(Read(copy), "damaged");
    EXPECT_EQ(Read(outside), "someone else's");

    fs::remove(copy);
    fs::create_directory(copy);
    Write(copy + "/inside", "kept");
    EXPECT_FALSE(way.keep(file, copy, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Read(copy + "/inside"), "kept");
    EXPECT_EQ(cqtest::FileNames(dir.path()), (std::set<std::string>{"gamedata.txt", "gamedata.txt.damaged", "outside"}))
        << "no temporary file is left behind";
  }
}

// Copying reads the file, so what stands at its name must be a file of its own: a link there is not followed to
// what it points at, and a pipe is refused at once rather than waited on.
TEST(KeptCopy, CopyingTakesOnlyARegularFileAtTheName) {
  cqtest::TempDir dir;
  const std::string outside = dir.path() + "/outside", link = dir.path() + "/linked", pipe = dir.path() + "/pipe";
  Write(outside, "someone else's");
  fs::create_symlink(outside, link);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {link, pipe, dir.path() + "/missing", dir.path()}) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_FALSE(engine::KeepCopyOfBytes(path, path + ".damaged", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".damaged")));
  }
  EXPECT_EQ(Read(outside), "someone else's");
}

}  // namespace
