// The settings store: reads with defaults, flushes that survive a reload and a killed process, owner-only files,
// and a full device or a file-size limit that loses nothing.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/base/Reset.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/TestEnvironment.h"

namespace {

using eng::KeyValueStore;

std::string storePath() {
    return test::writableFolder() + "store.json";
}

TEST(KeyValueStore, GetsDefaultsUntilSetAndKeepsFlushedEntriesAcrossReload) {
    KeyValueStore store(storePath());
    EXPECT_EQ(store.getString("k"), "");
    EXPECT_EQ(store.getString("k", "d"), "d");
    EXPECT_EQ(store.find("k"), nullptr);
    store.setString("k", "v");
    store.setString("K", "other case");
    store.setString("empty", "");
    EXPECT_EQ(store.getString("k", "d"), "v");
    ASSERT_TRUE(store.flush());

    KeyValueStore again(storePath());
    EXPECT_EQ(again.getString("k"), "v");
    EXPECT_EQ(again.getString("K"), "other case");
    ASSERT_NE(again.find("empty"), nullptr);
    EXPECT_EQ(again.getString("empty", "d"), "");
    EXPECT_EQ(again.size(), 3u);

    store.setString("k", "unflushed");
    again.reload();
    EXPECT_EQ(again.getString("k"), "v");
}

TEST(KeyValueStore, FileIsOwnerOnlyAndClearRemovesIt) {
    KeyValueStore store(storePath());
    store.setString("a", "1");
    ASSERT_TRUE(store.flush());
    struct stat st {};
    ASSERT_EQ(::stat(storePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    store.clear();
    EXPECT_EQ(store.getString("a", "gone"), "gone");
    EXPECT_FALSE(std::filesystem::exists(storePath()));
    EXPECT_EQ(KeyValueStore(storePath()).size(), 0u);
}

TEST(KeyValueStore, KeysAndValuesKeepEveryByte) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    KeyValueStore store(storePath());
    store.setString(bytes, bytes + bytes);
    store.setString("b64", "Zm9v+/==");
    ASSERT_TRUE(store.flush());
    KeyValueStore again(storePath());
    EXPECT_EQ(again.getString(bytes), bytes + bytes);
    EXPECT_EQ(again.getString("b64"), "Zm9v+/==");
}

TEST(KeyValueStore, AMalformedFileIsSetAsideAndTheStoreStartsEmpty) {
    for (const char* damaged : {"{\"a\":\"1\"", "[\"a\"]", "{\"a\":1}", "{\"a\":{\"b\":\"c\"}}", ""}) {
        ASSERT_TRUE(eng::FileUtils::writeDataToFile(storePath(), damaged));
        eng::LogSink::instance().capture(true, true);
        KeyValueStore store(storePath());
        EXPECT_EQ(store.size(), 0u) << damaged;
        EXPECT_TRUE(eng::LogSink::instance().contains("is malformed")) << damaged;
        EXPECT_TRUE(eng::LogSink::instance().contains("moved to " + storePath() + ".damaged-")) << damaged;
        store.setString("a", "2");
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(KeyValueStore(storePath()).getString("a"), "2");
    }
}

// A file cut short (a full disk, say) twice over: each damaged copy is kept under a name of its own.
TEST(KeyValueStore, EachTruncatedFileIsSetAsideWithoutReplacingAnEarlierOne) {
    const std::string first = R"({"token":"abc","id":"12)";
    const std::string second = R"({"token":"def","partida":"{\"acc)";
    for (const std::string& truncated : {first, second}) {
        ASSERT_TRUE(eng::FileUtils::writeDataToFile(storePath(), truncated));
        KeyValueStore store(storePath());
        EXPECT_EQ(store.size(), 0u);
        EXPECT_FALSE(std::filesystem::exists(storePath()));
    }
    EXPECT_EQ(eng::FileUtils::readFile(storePath() + ".damaged-1"), first);
    EXPECT_EQ(eng::FileUtils::readFile(storePath() + ".damaged-2"), second);
}

TEST(KeyValueStore, AMoveAsideThatFailsIsLoggedAsAFailure) {
    // A file name with no room left for the suffix: the move cannot be made.
    const std::string path = test::writableFolder() + std::string(250, 's') + ".json";
    ASSERT_TRUE(eng::FileUtils::writeDataToFile(path, "{"));
    eng::LogSink::instance().capture(true, true);
    KeyValueStore store(path);
    EXPECT_EQ(store.size(), 0u);
    EXPECT_TRUE(eng::LogSink::instance().contains("could not be moved aside: File name too long"));
    EXPECT_FALSE(eng::LogSink::instance().contains("moved to"));
    EXPECT_EQ(eng::FileUtils::readFile(path), "{");
}

TEST(KeyValueStore, SharedStoreLivesInTheWritableFolderAndTheResetDropsIt) {
    KeyValueStore::shared().setString("x", "1");
    ASSERT_TRUE(KeyValueStore::shared().flush());
    EXPECT_EQ(KeyValueStore::shared().path(), eng::FileUtils::getWritablePath() + KeyValueStore::fileName());
    EXPECT_TRUE(std::filesystem::exists(test::writableFolder() + KeyValueStore::fileName()));

    KeyValueStore::shared().setString("unflushed", "1");
    KeyValueStore::resetShared();
    EXPECT_EQ(KeyValueStore::shared().getString("x"), "1");
    EXPECT_EQ(KeyValueStore::shared().find("unflushed"), nullptr);

    const std::string other = test::writableFolder() + "other";
    eng::runResetHooks();
    eng::FileUtils::setWritablePath(other);
    EXPECT_EQ(KeyValueStore::shared().find("x"), nullptr);
    EXPECT_EQ(KeyValueStore::shared().path(), other + "/" + KeyValueStore::fileName());
}

// A child sets and flushes entries in a loop, telling the test before each flush and after it; the test kills it
// as a flush starts, a few times over a growing file. The file must still parse and hold every entry the child
// reported flushed.
TEST(KeyValueStore, EveryFlushedEntrySurvivesSigkill) {
    constexpr uint32_t kStarting = 0x80000000u;
    const auto valueOf = [](uint32_t i) { return std::string(1000, static_cast<char>('a' + i % 26)); };
    uint32_t next = 1;
    for (int round = 0; round < 3; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            KeyValueStore store(storePath());
            for (uint32_t i = next;; ++i) {
                store.setString("key" + std::to_string(i), valueOf(i));
                const uint32_t starting = i | kStarting;
                if (::write(fds[1], &starting, sizeof starting) != sizeof starting) ::_exit(3);
                if (!store.flush()) ::_exit(2);
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(3);
            }
        }
        ::close(fds[1]);
        // Kill as the flush after some 40 more entries starts.
        uint32_t reported = next - 1;
        uint32_t message = 0;
        while (::read(fds[0], &message, sizeof message) == sizeof message) {
            if (!(message & kStarting))
                reported = message;
            else if (reported >= next + 40)
                break;
        }
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        while (::read(fds[0], &message, sizeof message) == sizeof message)
            if (!(message & kStarting)) reported = message;
        ::close(fds[0]);
        ASSERT_GE(reported, next + 40);

        eng::LogSink::instance().capture(true, true);
        KeyValueStore store(storePath());
        EXPECT_FALSE(eng::LogSink::instance().contains("malformed")) << "round " << round;
        // The killed write's temporary file is gone with the next start.
        for (const auto& entry : std::filesystem::directory_iterator(test::writableFolder()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        ASSERT_GE(store.size(), reported);
        for (uint32_t i = 1; i <= reported; ++i)
            ASSERT_EQ(store.getString("key" + std::to_string(i)), valueOf(i))
                << "entry " << i << " of " << reported;
        next = reported + 1;
    }
}

// Two processes flush their own stores to one file at once, while a third reads it: every read must be one whole
// file that parses, every flush must succeed, and no temporary file may be left behind.
TEST(KeyValueStore, TwoWriterProcessesNeverPublishAHalfWrittenFile) {
    constexpr int kFlushes = 150;
    std::vector<pid_t> writers;
    for (char letter : {'a', 'b'}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KeyValueStore store(storePath());
            for (int i = 0; i < kFlushes; ++i) {
                store.setString(std::string(1, letter), std::string(30000 + i, letter));
                if (!store.flush()) ::_exit(2);
            }
            ::_exit(0);
        }
        writers.push_back(child);
    }
    int reads = 0;
    int torn = 0;
    size_t running = writers.size();
    while (running > 0) {
        for (pid_t& writer : writers) {
            int status = 0;
            if (writer == 0 || ::waitpid(writer, &status, WNOHANG) != writer) continue;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a flush failed";
            writer = 0;
            --running;
        }
        const auto data = eng::FileUtils::readFile(storePath());
        if (!data) continue;
        ++reads;
        // Whole: it parses, and each entry is one writer's value in full.
        rapidjson::Document document;
        bool whole = !document.Parse(data->data(), data->size()).HasParseError() && document.IsObject() &&
                     document.MemberCount() > 0;
        for (auto it = document.MemberBegin(); whole && it != document.MemberEnd(); ++it) {
            if (!it->value.IsString()) whole = false;
            if (!whole) break;
            const std::string key = it->name.GetString(), value = it->value.GetString();
            whole = key.size() == 1 && value.size() >= 30000 && value.find_first_not_of(key[0]) == std::string::npos;
        }
        if (!whole) ++torn;
    }
    EXPECT_GT(reads, 20);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    for (const auto& entry : std::filesystem::directory_iterator(test::writableFolder()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// What the files of the test's folder take.
uint64_t usado() {
    uint64_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test::writableFolder()))
        if (entry.is_regular_file()) total += entry.file_size();
    return total;
}

// The folder as a device with `libres` bytes left beside what its files take now.
void dejarLibres(uint64_t libres) {
    eng::FileUtils::limitFolderSpace(test::writableFolder(), usado() + libres);
}

TEST(KeyValueStore, AFullDeviceGivesUpTheReserveForTheWriteAndLaterWritesWaitForRoomWithNothingLost) {
    KeyValueStore store(storePath());
    store.setString("a", "1");
    ASSERT_TRUE(store.flush());
    ASSERT_GE(eng::FileUtils::fileSize(store.reservePath()).value_or(0), KeyValueStore::kReserveBytes);
    EXPECT_FALSE(store.shortOfSpace());

    // Full: the next write goes through on the reserve's room.
    dejarLibres(0);
    eng::LogSink::instance().capture(true, true);
    store.setString("partida", std::string(300, 'p'));
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(std::filesystem::exists(store.reservePath()));
    EXPECT_TRUE(store.shortOfSpace());
    EXPECT_TRUE(eng::LogSink::instance().contains("the reserve of " + storePath() + " is given up"));
    EXPECT_EQ(KeyValueStore(storePath()).getString("partida"), std::string(300, 'p'));

    // Still full, no reserve: the write waits, its entries kept; a retry without room does nothing.
    dejarLibres(0);
    store.setString("b", "2");
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.writePending());
    EXPECT_EQ(store.getString("b"), "2");
    EXPECT_FALSE(store.retryPendingWrite());
    EXPECT_EQ(KeyValueStore(storePath()).find("b"), nullptr);
    for (const auto& entry : std::filesystem::directory_iterator(test::writableFolder()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    // Room again: the first retry writes, and the reserve comes back.
    eng::FileUtils::limitFolderSpace(test::writableFolder(), std::nullopt);
    EXPECT_TRUE(store.retryPendingWrite());
    EXPECT_FALSE(store.writePending());
    EXPECT_EQ(KeyValueStore(storePath()).getString("b"), "2");
    EXPECT_GE(eng::FileUtils::fileSize(store.reservePath()).value_or(0), KeyValueStore::kReserveBytes);
    EXPECT_FALSE(store.shortOfSpace());
}

TEST(KeyValueStore, TheSharedStoresPendingWriteIsMadeInTheFirstFrameThatFindsRoom) {
    eng::Director::reset();
    KeyValueStore& store = KeyValueStore::shared();
    store.setString("a", "1");
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(eng::FileUtils::removeFile(store.reservePath()));
    dejarLibres(0);
    store.setString("b", "2");
    ASSERT_FALSE(store.flush());
    eng::Director::instance().stepFrame(16667);
    EXPECT_TRUE(store.writePending());

    eng::FileUtils::limitFolderSpace(test::writableFolder(), std::nullopt);
    eng::Director::instance().stepFrame(16667);
    EXPECT_FALSE(store.writePending());
    EXPECT_EQ(KeyValueStore(store.path()).getString("b"), "2");
    eng::Director::reset();
}

// A write that fails for another reason than room (here the file is a folder: it can be neither read nor
// replaced) waits for the next flush: the frames do not try it again and again, each with its log lines.
TEST(KeyValueStore, AWriteThatFailsForAnotherReasonThanRoomIsNotRetriedEveryFrame) {
    eng::Director::reset();
    KeyValueStore& store = KeyValueStore::shared();
    ASSERT_TRUE(std::filesystem::create_directories(store.path() + "/dentro"));
    eng::LogSink::instance().capture(true, true);
    store.setString("a", "1");
    ASSERT_FALSE(store.flush());
    const size_t lineas = eng::LogSink::instance().lines().size();
    for (int frame = 0; frame < 120; ++frame) eng::Director::instance().stepFrame(16667);
    EXPECT_EQ(eng::LogSink::instance().lines().size(), lineas) << eng::LogSink::instance().lines().back();
    EXPECT_TRUE(store.writePending());
    EXPECT_EQ(store.getString("a"), "1");

    // The next flush tries again, and goes through once the file can be written.
    std::filesystem::remove_all(store.path());
    store.setString("b", "2");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(KeyValueStore(store.path()).getString("a"), "1");
    eng::Director::reset();
}

// A file-size limit (RLIMIT_FSIZE) makes the write fail, and the process lives on: no SIGXFSZ.
TEST(KeyValueStore, AWritePastAFileSizeLimitFailsWithoutEndingTheProcessAndIsMadeOnceTheLimitGoes) {
    KeyValueStore store(storePath());
    store.setString("a", "1");
    ASSERT_TRUE(store.flush());
    rlimit antes{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
    rlimit limite = antes;
    limite.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    store.setString("grande", std::string(8000, 'g'));
    const bool escrito = store.flush();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &antes), 0);

    EXPECT_FALSE(escrito);
    EXPECT_TRUE(store.writePending());
    EXPECT_TRUE(store.shortOfSpace());
    EXPECT_TRUE(std::filesystem::exists(store.reservePath())) << "no reserve is given up for a size limit";
    EXPECT_TRUE(store.retryPendingWrite());
    EXPECT_EQ(KeyValueStore(storePath()).getString("grande"), std::string(8000, 'g'));
}

TEST(KeyValueStore, TemporaryFilesOfWritersThatAreGoneAreRemovedWhenTheStoreLoads) {
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(hijo, nullptr, 0), hijo);
    const std::string muerto = storePath() + ".tmp-" + std::to_string(hijo) + "-a1b2c3";
    const std::string antiguo = storePath() + ".tmp-Zx81Qa";
    const std::string vivo = storePath() + ".tmp-" + std::to_string(::getppid()) + "-d4e5f6";
    const std::string otro = test::writableFolder() + "otro.json.tmp-1-aaaaaa";
    for (const std::string& f : {muerto, antiguo, vivo, otro}) ASSERT_TRUE(eng::FileUtils::writeDataToFile(f, "{"));

    eng::LogSink::instance().capture(true, true);
    KeyValueStore store(storePath());
    EXPECT_FALSE(std::filesystem::exists(muerto));
    EXPECT_FALSE(std::filesystem::exists(antiguo));
    EXPECT_TRUE(std::filesystem::exists(vivo)) << "a living writer may still rename it into place";
    EXPECT_TRUE(std::filesystem::exists(otro)) << "another file's";
    EXPECT_TRUE(eng::LogSink::instance().contains("removed 2 temporary file(s)"));
}

}  // namespace
