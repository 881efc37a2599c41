// A damaged file kept beside itself: as a second name where the file system
// has them, as a copy of its bytes where it has not (the browser's). Both
// keep what the file held and its permissions, replace an older copy whole,
// never write through a link, leave a folder under the copy's name alone and
// leave no temporary file behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/kept_copy.h"
#include "support/engine_fixture.h"
#include "support/fat_stick_files.h"

namespace {

namespace fs = std::filesystem;

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Way {
  const char* name;
  bool (engine::FileSystem::*keep)(const std::string&, const std::string&, std::string*);
};
const Way kWays[] = {{"linked", &engine::FileSystem::KeepCopy}, {"copied", &engine::FileSystem::KeepCopyOfBytes}};

TEST(KeptCopy, HoldsTheFileAndItsPermissionsAndReplacesAnOlderCopyWhole) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    engine::FileSystem files;
    cqtest::TempDir dir;
    const std::string file = dir.path() + "/gamedata.txt", copy = file + ".damaged";
    std::string bytes = "{\"currentStars\": 1";
    bytes += std::string(200000, '\xff');  // more than one read's worth, and not text
    Write(file, bytes);
    ::chmod(file.c_str(), 0640);
    Write(copy, "an older damage, much longer than the new one ................................");
    std::string error;
    ASSERT_TRUE((files.*way.keep)(file, copy, &error)) << error;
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
    engine::FileSystem files;
    cqtest::TempDir dir;
    const std::string file = dir.path() + "/gamedata.txt", copy = file + ".damaged";
    const std::string outside = dir.path() + "/outside";
    Write(file, "damaged");
    Write(outside, "someone else's");
    fs::create_symlink(outside, copy);
    std::string error;
    ASSERT_TRUE((files.*way.keep)(file, copy, &error)) << error;
    EXPECT_FALSE(fs::is_symlink(copy)) << "the link is replaced";
    EXPECT_EQ(Read(copy), "damaged");
    EXPECT_EQ(Read(outside), "someone else's");

    fs::remove(copy);
    fs::create_directory(copy);
    Write(copy + "/inside", "kept");
    EXPECT_FALSE((files.*way.keep)(file, copy, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Read(copy + "/inside"), "kept");
    EXPECT_EQ(cqtest::FileNames(dir.path()), (std::set<std::string>{"gamedata.txt", "gamedata.txt.damaged", "outside"}))
        << "no temporary file is left behind";
  }
}

// A copy that already is a second name for the file (a run that kept it and then was killed, or a hand-made
// link) stays so, and no temporary name is left beside it.
TEST(KeptCopy, ACopyAlreadyLinkedToTheFileLeavesNoTemporaryName) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    engine::FileSystem files;
    cqtest::TempDir dir;
    const std::string file = dir.path() + "/gamedata.txt", copy = file + ".damaged";
    Write(file, "damaged");
    ASSERT_EQ(::link(file.c_str(), copy.c_str()), 0);
    std::string error;
    ASSERT_TRUE((files.*way.keep)(file, copy, &error)) << error;
    EXPECT_EQ(Read(copy), "damaged");
    EXPECT_EQ(cqtest::FileNames(dir.path()), (std::set<std::string>{"gamedata.txt", "gamedata.txt.damaged"}));
  }
}

// Where the file system refuses both a second name and a change of permissions, the bytes are copied into a
// file created with the damaged file's permissions.
TEST(KeptCopy, AFileSystemWithoutLinksOrPermissionChangesStillGetsTheCopy) {
  cqtest::FatStickFiles files;
  cqtest::TempDir dir;
  const std::string file = dir.path() + "/gamedata.txt", copy = file + ".damaged";
  Write(file, "damaged");
  ::chmod(file.c_str(), 0640);
  std::string error;
  ASSERT_TRUE(files.KeepCopy(file, copy, &error)) << error;
  EXPECT_EQ(Read(copy), "damaged");
  struct stat st {};
  ASSERT_EQ(::stat(copy.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  struct stat original {};
  ASSERT_EQ(::stat(file.c_str(), &original), 0);
  EXPECT_NE(st.st_ino, original.st_ino) << "a copy, not a second name";
  EXPECT_EQ(cqtest::FileNames(dir.path()), (std::set<std::string>{"gamedata.txt", "gamedata.txt.damaged"}));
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
    EXPECT_FALSE(engine::FileSystem().KeepCopyOfBytes(path, path + ".damaged", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".damaged")));
  }
  EXPECT_EQ(Read(outside), "someone else's");
}

}  // namespace
