// File lookup through the search paths, reads, writes and removal, and the writable folder and its defaults.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/Reset.h"
#include "engine/resources/FileUtils.h"
#include "tests/support/TestEnvironment.h"

namespace {

using eng::FileUtils;

// An asset root under the test's folder with a few files.
class AssetTree : public ::testing::Test {
protected:
    // Builds a tree where a.png exists in three folders with different contents, so a test can
    // tell which copy a lookup found. b.png exists only in the deepest folder and c.txt only at
    // the root, for lookups that have to fall through.
    void SetUp() override {
        root_ = test::writableFolder() + "assets";
        for (const char* folder : {"", "/img", "/img/juego1", "/fonts"})
            FileUtils::createDirectories(root_ + folder);
        put("a.png", "root a");
        put("img/a.png", "img a");
        put("img/juego1/a.png", "juego1 a");
        put("img/juego1/b.png", "juego1 b");
        // The length is given because the text holds a zero byte; without it the string would end
        // after "with".
        put("c.txt", std::string("with\0nul", 8));
        FileUtils::setAssetRoot(root_);
    }
    // Writes by absolute path, so the search settings have no part in it. ASSERT_TRUE returns from
    // the function on failure, which is why put has to be void.
    void put(const std::string& name, const std::string& data) {
        ASSERT_TRUE(FileUtils::writeDataToFile(root_ + "/" + name, data));
    }
    // Kept without a trailing slash, so each use adds its own.
    std::string root_;
};

TEST_F(AssetTree, SearchPathsAreTriedInOrderBeforeTheRoot) {
    EXPECT_EQ(FileUtils::fullPathForFilename("a.png"), root_ + "/a.png");
    FileUtils::setSearchPaths({"img/juego1", "img"});
    EXPECT_EQ(FileUtils::fullPathForFilename("a.png"), root_ + "/img/juego1/a.png");
    FileUtils::setSearchPaths({"img", "img/juego1"});
    EXPECT_EQ(FileUtils::fullPathForFilename("a.png"), root_ + "/img/a.png");
    // b.png is not in img, so the lookup moves on to the second path; c.txt below is in neither
    // and comes from the root.
    EXPECT_EQ(FileUtils::fullPathForFilename("b.png"), root_ + "/img/juego1/b.png");
    EXPECT_EQ(FileUtils::fullPathForFilename("c.txt"), root_ + "/c.txt");
    FileUtils::addSearchPath(root_ + "/img/juego1");  // an absolute search path is used as it is
    EXPECT_EQ(FileUtils::searchPaths().size(), 3u);
    EXPECT_EQ(FileUtils::getStringFromFile("b.png"), "juego1 b");
}

TEST_F(AssetTree, MissingNamesFoldersAndAbsolutePaths) {
    FileUtils::setSearchPaths({"img"});
    EXPECT_EQ(FileUtils::fullPathForFilename("nothing.png"), "");
    // An empty name gives no path, although joining it to the root would name a folder that
    // exists.
    EXPECT_EQ(FileUtils::fullPathForFilename(""), "");
    EXPECT_FALSE(FileUtils::isFileExist("nothing.png"));
    EXPECT_FALSE(FileUtils::isFileExist("juego1"));  // a folder is not a file
    // No such file lies under the search path img, so this name is resolved from the root itself.
    EXPECT_TRUE(FileUtils::isFileExist("img/juego1/b.png"));
    EXPECT_EQ(FileUtils::fullPathForFilename(root_ + "/c.txt"), root_ + "/c.txt");
    // Absolute names skip the search paths but still have to exist.
    EXPECT_EQ(FileUtils::fullPathForFilename(root_ + "/nothing"), "");
    EXPECT_FALSE(FileUtils::getDataFromFile("nothing.png").has_value());
    // The string form returns "" for a missing file, just as it would for an empty one;
    // getDataFromFile keeps the two apart.
    EXPECT_EQ(FileUtils::getStringFromFile("nothing.png"), "");
}

TEST_F(AssetTree, ReadsWholeFilesWithAnyBytesAndRemovesThem) {
    EXPECT_EQ(FileUtils::getDataFromFile("c.txt"), std::string("with\0nul", 8));
    std::string big(100000, 'x');
    // A zero byte deep inside a large file would expose both a read that stops early and one that
    // treats the data as a C string.
    big[54321] = '\0';
    put("big.bin", big);
    EXPECT_EQ(FileUtils::getDataFromFile("big.bin"), big);
    EXPECT_TRUE(FileUtils::removeFile(root_ + "/big.bin"));
    EXPECT_FALSE(FileUtils::isFileExist("big.bin"));
    EXPECT_FALSE(FileUtils::removeFile(root_ + "/big.bin"));
}

// Found names are remembered, never in a way that hides a change of the settings or of the files.
TEST_F(AssetTree, RememberedLookupsFollowTheSettingsAndTheFiles) {
    FileUtils::setSearchPaths({"img"});
    EXPECT_EQ(FileUtils::fullPathForFilename("a.png"), root_ + "/img/a.png");
    // The same question is asked twice so that a remembered answer is used before the settings
    // change.
    EXPECT_EQ(FileUtils::fullPathForFilename("a.png"), root_ + "/img/a.png");
    FileUtils::setSearchPaths({"img/juego1", "img"});
    EXPECT_EQ(FileUtils::fullPathForFilename("a.png"), root_ + "/img/juego1/a.png");
    FileUtils::setSearchPaths({});
    // Adding a path has to drop remembered answers just as replacing the whole list does.
    FileUtils::addSearchPath("img");
    EXPECT_EQ(FileUtils::fullPathForFilename("a.png"), root_ + "/img/a.png");
    FileUtils::setAssetRoot(root_ + "/img");
    EXPECT_EQ(FileUtils::fullPathForFilename("a.png"), root_ + "/img/a.png");  // no img/img: the root's own
    FileUtils::setAssetRoot(root_);

    // A file missing at first is found once it exists, however it was made.
    EXPECT_EQ(FileUtils::fullPathForFilename("late.png"), "");
    // The copy is made without FileUtils, which cannot notice it, so a remembered "not found"
    // would give the wrong answer here.
    std::filesystem::copy_file(root_ + "/a.png", root_ + "/late.png");
    EXPECT_EQ(FileUtils::fullPathForFilename("late.png"), root_ + "/late.png");
    // A file written ahead of the one found takes its place; a removed one is no longer found.
    put("img/late.png", "img late");
    EXPECT_EQ(FileUtils::getStringFromFile("late.png"), "img late");
    ASSERT_TRUE(FileUtils::removeFile(root_ + "/img/late.png"));
    EXPECT_EQ(FileUtils::fullPathForFilename("late.png"), root_ + "/late.png");
    // The atomic write is a separate way to create a file, so it too must displace the answer
    // remembered a line earlier.
    ASSERT_TRUE(FileUtils::writeFileAtomically(root_ + "/img/late.png", "atomic"));
    EXPECT_EQ(FileUtils::getStringFromFile("late.png"), "atomic");

    EXPECT_EQ(FileUtils::fullPathForFilename("a.png"), root_ + "/img/a.png");
    eng::runResetHooks();
    // After the reset there is neither a root nor a search path, so a relative name is looked up
    // in the current folder.
    EXPECT_EQ(FileUtils::fullPathForFilename("a.png"), "");  // the current folder has none
    // The reset also cleared what the test environment had set up, so that is put back before the
    // test ends.
    test::restoreTestEnvironment();
}

TEST(FileUtils, AtomicWriteReplacesTheFileOwnerOnlyAndLeavesNoTemporary) {
    const std::string path = FileUtils::getWritablePath() + "f.json";
    // The old file is readable by others, so the 0600 found below shows that the replacement does
    // not inherit its mode.
    ASSERT_TRUE(FileUtils::writeDataToFile(path, "old", 0644));
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "new"));
    EXPECT_EQ(FileUtils::readFile(path), "new");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The whole writable folder is scanned, so this test must not put any other file there.
    for (const auto& entry : std::filesystem::directory_iterator(FileUtils::getWritablePath()))
        EXPECT_EQ(entry.path().filename(), "f.json") << "a temporary file was left";
    // The atomic write does not create missing parent folders; it fails.
    EXPECT_FALSE(FileUtils::writeFileAtomically(FileUtils::getWritablePath() + "no/such/folder/f", "x"));
}

TEST(FileUtils, AReadTellsAMissingFileFromOneThatCannotBeRead) {
    const std::string folder = FileUtils::getWritablePath();
    // The variable starts with the opposite of the expected answer, so the check proves that
    // readFile set it.
    FileUtils::ReadFailure failure = FileUtils::ReadFailure::Unreadable;
    EXPECT_FALSE(FileUtils::readFile(folder + "absent", &failure));
    EXPECT_EQ(failure, FileUtils::ReadFailure::Missing);
    failure = FileUtils::ReadFailure::Unreadable;
    // A missing folder on the way counts as a missing file, not as an unreadable one.
    EXPECT_FALSE(FileUtils::readFile(folder + "absent/below", &failure));
    EXPECT_EQ(failure, FileUtils::ReadFailure::Missing);
    ASSERT_TRUE(FileUtils::createDirectories(folder + "a-folder"));
    EXPECT_FALSE(FileUtils::readFile(folder + "a-folder", &failure));  // there, and no file to read
    EXPECT_EQ(failure, FileUtils::ReadFailure::Unreadable);
    ASSERT_TRUE(FileUtils::writeDataToFile(folder + "empty", ""));
    // An empty file is a successful read: a filled optional holding no bytes.
    EXPECT_EQ(FileUtils::readFile(folder + "empty", &failure), "");
}

TEST(FileUtils, WritablePathEndsInSlashAndIsCreatedOnFirstUse) {
    const std::string folder = test::writableFolder() + "deeper/still";
    FileUtils::setWritablePath(folder);
    // Setting the path touches nothing on disk; the first getWritablePath creates both levels and
    // adds the slash.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(FileUtils::getWritablePath(), folder + "/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The mask keeps the permission bits only; 0700 gives access to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(FileUtils, DefaultWritablePathFollowsXdgThenHomeAndTheResetRestoresIt) {
    const std::string base = test::writableFolder();
    ::setenv("XDG_DATA_HOME", (base + "xdg").c_str(), 1);
    ::setenv("HOME", (base + "home").c_str(), 1);
    // The reset drops the folder set earlier, so the next getWritablePath works out the default
    // from the variables just changed.
    eng::runResetHooks();
    EXPECT_EQ(FileUtils::getWritablePath(), base + "xdg/borvaluneta/");
    FileUtils::setApplicationName("other");
    // An empty path means no chosen folder, so the default is worked out again, now with the new
    // application name.
    FileUtils::setWritablePath("");
    EXPECT_EQ(FileUtils::getWritablePath(), base + "xdg/other/");

    ::unsetenv("XDG_DATA_HOME");
    FileUtils::setAssetRoot("/somewhere");
    // The root and the search path are set just so that the reset has something to clear.
    FileUtils::setSearchPaths({"img"});
    eng::runResetHooks();
    // With XDG_DATA_HOME gone the default falls back to .local/share under HOME, and the
    // application name is the default one again.
    EXPECT_EQ(FileUtils::getWritablePath(), base + "home/.local/share/borvaluneta/");
    EXPECT_TRUE(std::filesystem::is_directory(base + "home/.local/share/borvaluneta"));
    EXPECT_EQ(FileUtils::assetRoot(), "");
    EXPECT_TRUE(FileUtils::searchPaths().empty());
    EXPECT_EQ(FileUtils::applicationName(), "borvaluneta");
}

}  // namespace
