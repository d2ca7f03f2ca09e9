// Tests of the run's private temporary folder and of a command's temporary-file list.
#include "base/temporary_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "base/temporary_directory.h"

namespace lumiframe::base {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is flushed and closed when the statement ends.
void WriteFile(const fs::path& path) { std::ofstream(path) << "x"; }

// Fails the calling test with the error's message if the folder cannot be made.
TemporaryDirectory MakeDirectory() {
  auto made = TemporaryDirectory::Create("lumiframe-test-");
  EXPECT_TRUE(made.Ok()) << made.GetError().message;
  return std::move(made).Value();
}

// Points TMPDIR elsewhere for one test and puts it back afterwards.
class ScopedTmpdir {
 public:
  // The old value is copied into a string before setenv, which may invalidate the pointer getenv
  // returned.
  explicit ScopedTmpdir(const char* value) {
    const char* saved = std::getenv("TMPDIR");
    if (saved != nullptr) saved_ = saved;
    setenv("TMPDIR", value, 1);
  }
  // A variable that was unset before is removed again, not left as an empty string.
  ~ScopedTmpdir() {
    if (saved_.has_value()) {
      setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

 private:
  // Empty when TMPDIR was not set, which differs from being set to nothing.
  std::optional<std::string> saved_;
};

// The mask 0777 drops the file type bits and leaves the permissions: 0700 lets the owner read,
// write and enter, and gives nobody else anything.
TEST(TemporaryDirectory, IsPrivateToItsOwner) {
  TemporaryDirectory directory = MakeDirectory();
  struct stat info {};
  ASSERT_EQ(stat(directory.Path().c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700);
}

// The path is copied out so that it can be checked after the object is gone. The nested folder
// shows that removal goes down the whole tree.
TEST(TemporaryDirectory, IsRemovedWithItsContent) {
  fs::path where;
  {
    TemporaryDirectory directory = MakeDirectory();
    where = directory.Path();
    WriteFile(directory.UniqueName("left", ".txt"));
    fs::create_directory(where / "nested");
    WriteFile(where / "nested" / "deep.txt");
  }
  EXPECT_FALSE(fs::exists(where));
}

// After the move the second object alone owns the folder, so the folder goes when the inner scope
// ends, while the first object still exists.
TEST(TemporaryDirectory, SurvivesAMoveAndIsRemovedOnce) {
  TemporaryDirectory first = MakeDirectory();
  const fs::path where = first.Path();
  {
    TemporaryDirectory second = std::move(first);
    EXPECT_EQ(second.Path(), where);
    EXPECT_TRUE(fs::exists(where));
  }
  EXPECT_FALSE(fs::exists(where));
}

TEST(TemporaryDirectory, TwoRunsGetDifferentFolders) {
  TemporaryDirectory one = MakeDirectory();
  TemporaryDirectory two = MakeDirectory();
  EXPECT_NE(one.Path(), two.Path());
}

TEST(TemporaryDirectory, NamesAreUniqueAndInside) {
  TemporaryDirectory directory = MakeDirectory();
  std::set<fs::path> names;
  for (int i = 0; i < 1000; ++i) {
    const fs::path name = directory.UniqueName("picture", ".jpg");
    EXPECT_EQ(name.parent_path(), directory.Path());
    EXPECT_EQ(name.extension(), ".jpg");
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 1000u);
}

// TMPDIR is read during Create, so it needs to point at the outer folder only inside the lambda.
// The inner folder is declared later and therefore removed before the outer one.
TEST(TemporaryDirectory, FollowsTmpdir) {
  TemporaryDirectory outer = MakeDirectory();
  auto inner = [&] {
    ScopedTmpdir pointed(outer.Path().c_str());
    return TemporaryDirectory::Create();
  }();
  ASSERT_TRUE(inner.Ok());
  EXPECT_EQ(inner.Value().Path().parent_path(), outer.Path());
}

// The message must name the root that was tried, so that a user can see which setting led there.
TEST(TemporaryDirectory, AMissingRootIsAnIoError) {
  auto made = [] {
    ScopedTmpdir pointed("/nonexistent/lumiframe");
    return TemporaryDirectory::Create();
  }();
  ASSERT_FALSE(made.Ok());
  EXPECT_EQ(made.GetError().kind, ErrorKind::kIo);
  EXPECT_NE(made.GetError().message.find("/nonexistent/lumiframe"), std::string::npos);
}

// The list deletes its files at the end of its scope but leaves the folder, which belongs to
// another object and is declared first so that it outlives the list.
TEST(TemporaryFiles, DeletesEveryListedFileWhenTheCommandEnds) {
  TemporaryDirectory directory = MakeDirectory();
  fs::path picture, description;
  {
    TemporaryFiles files(directory);
    picture = files.NewPath("picture", ".jpg");
    description = files.NewPath("movie", ".xml");
    WriteFile(picture);
    WriteFile(description);
    EXPECT_EQ(files.Paths().size(), 2u);
  }
  EXPECT_FALSE(fs::exists(picture));
  EXPECT_FALSE(fs::exists(description));
  EXPECT_TRUE(fs::exists(directory.Path()));
}

// The early return runs the list's destructor, so a command needs no clean-up of its own on its
// failure paths.
TEST(TemporaryFiles, DeletesFilesAfterAFailureUnwindsTheCommand) {
  TemporaryDirectory directory = MakeDirectory();
  fs::path written;
  auto failingCommand = [&]() -> bool {
    TemporaryFiles files(directory);
    written = files.NewPath("font", ".fdb");
    WriteFile(written);
    return false;  // the command gives up half way
  };
  EXPECT_FALSE(failingCommand());
  EXPECT_FALSE(fs::exists(written));
}

// Delete removes the file from disk and from the list, while the others keep the order in which
// they were asked for. DeleteAll then meets a path with no file behind it and still empties the
// list.
TEST(TemporaryFiles, DeleteDropsOneFileAndAListedNameNeverWrittenIsHarmless) {
  TemporaryDirectory directory = MakeDirectory();
  TemporaryFiles files(directory);
  const fs::path failed = files.NewPath("picture", ".jpg");
  const fs::path kept = files.NewPath("picture", ".jpg");
  const fs::path neverWritten = files.NewPath("movie", ".swf");
  WriteFile(failed);
  WriteFile(kept);
  files.Delete(failed);
  EXPECT_FALSE(fs::exists(failed));
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_EQ(files.Paths(), (std::vector<fs::path>{kept, neverWritten}));
  files.DeleteAll();
  EXPECT_FALSE(fs::exists(kept));
  EXPECT_TRUE(files.Paths().empty());
}

}  // namespace
}  // namespace lumiframe::base
