/*
 * Runs SettingsStore against real files in a folder of its own: round trips, fallback to the last
 * good copy, and writes that fail part way. Tests usually save through one store and read through
 * a second one on the same path, so the checks see what reached the disk and not the first store's
 * memory. A full Save leaves the main file and a copy beside it, and Load turns to that copy when
 * the main file cannot be used. A LogCapture has to be created before the call whose log lines a
 * test counts.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each test gets a folder named after itself, so files of one test cannot show up in the
// DamagedCopies count of another.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing_support::OwnTempPath(std::string("mg-settings-") +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing here as well as in TearDown removes what a run that died half way left behind.
        // On a folder that does not exist, remove_all does nothing.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "settings.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of the
    // statement, so the file is complete before a store loads it.
    static void WriteRaw(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    // Looks only at the top level of dir, so a damaged file has to be kept next to the settings
    // file to be found. The order of the result is unspecified; callers check the size before they
    // use the first entry.
    std::vector<fs::path> DamagedCopies() const {
        std::vector<fs::path> found;
        for (auto& e : fs::directory_iterator(dir)) {
            if (e.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(e.path());
        }
        return found;
    }

    fs::path dir;
    std::string path;
};

TEST_F(SettingsStoreTest, StringsAndIntegersRoundTrip) {
    SettingsStore store(path);
    store.SetString("GameState", "{\"Level\":{\"name\":\"quote \\\" and ünïcödé\"}}");
    store.SetInt("RewarderAdsCount", 3);
    // The smallest int, written as a subtraction because 2147483648 alone does not fit in an int.
    store.SetInt("Negative", -2147483647 - 1);
    ASSERT_TRUE(store.Save());

    SettingsStore again(path);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetString("GameState"), store.GetString("GameState"));
    EXPECT_EQ(again.GetInt("RewarderAdsCount"), 3);
    EXPECT_EQ(again.GetInt("Negative"), -2147483647 - 1);
    EXPECT_FALSE(again.HasKey("Missing"));
    EXPECT_EQ(again.GetInt("Missing", 7), 7);
    // A key holds one kind of value; asking for the other kind gives the fallback.
    EXPECT_EQ(again.GetInt("GameState", -1), -1);
}

TEST_F(SettingsStoreTest, ADamagedFileIsKeptAsideAndTheLastGoodCopyIsUsed) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The last case is valid JSON, but an array has no keys, so it has to count as damaged just
    // like text that does not parse.
    const Case cases[] = {
        {"garbage", "\x01\x02not json at all\xff"},
        {"truncated", "{\"GameState\": \"{\\\"Lev"},
        {"empty", ""},
        {"wrong shape", "[1, 2, 3]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh folder for each case, the file set aside by the case before would make
        // the count below 2 instead of 1.
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            SettingsStore good(path);
            good.SetString("GameState", "first");
            ASSERT_TRUE(good.Save());
            // The second save shows that the copy is renewed by each good save: a copy one save
            // behind would give "first" below.
            good.SetString("GameState", "second");
            ASSERT_TRUE(good.Save());
        }
        WriteRaw(path, c.text);

        LogCapture log;
        SettingsStore store(path);
        EXPECT_TRUE(store.Load());
        EXPECT_EQ(store.GetString("GameState"), "second") << "the last good copy was not used";
        auto damaged = DamagedCopies();
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_EQ(store.LastDamagedCopy(), damaged[0].string());
        std::ifstream in(damaged[0], std::ios::binary);
        // Stream buffer iterators read the raw bytes without skipping whitespace, so the
        // comparison is exact, and the empty case gives an empty string.
        std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, c.text) << "the damaged file was not kept as it was";
        EXPECT_EQ(log.Count(damaged[0].string()), 1u) << "one log line should name the kept file";
    }
}

TEST_F(SettingsStoreTest, AValueOfTheWrongKindLosesOnlyItsKey) {
    // 1.5 is not whole, 99999999999 is above the int limit of 2147483647, and an array is neither
    // kind. The file itself parses, so it is not set aside and GameState survives.
    WriteRaw(path, "{\"GameState\": \"progress\", \"RewarderAdsCount\": 1.5, \"Big\": 99999999999, \"x\": [1]}");
    LogCapture log;
    SettingsStore store(path);
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.GetString("GameState"), "progress");
    for (const char* key : {"RewarderAdsCount", "Big", "x"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store.HasKey(key));
        // The quotes are part of the search text; a bare x could match unrelated log lines.
        EXPECT_EQ(log.Count(std::string("\"") + key + "\""), 1u) << "one line should name the dropped key";
    }
    EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(SettingsStoreTest, TheLastGoodCopyCanBeReadKeyByKey) {
    SettingsStore store(path);
    // Nothing has been saved yet, so there is no copy to read and the optional is empty.
    EXPECT_FALSE(store.BackupString("GameState"));
    store.SetString("GameState", "saved");
    ASSERT_TRUE(store.Save());
    // The main file's copy is then damaged in place; the backup still has the saved text.
    WriteRaw(path, "{\"GameState\": \"damaged\"}");
    SettingsStore reread(path);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetString("GameState"), "damaged");
    // Loading a main file that parses leaves the copy alone, so the two can hold different texts
    // for one key.
    EXPECT_EQ(reread.BackupString("GameState").value_or(""), "saved");
    EXPECT_FALSE(reread.BackupString("nothing"));
}

TEST_F(SettingsStoreTest, ABackupThatCannotBeWrittenIsReportedWithItsReason) {
    SettingsStore store(path);
    store.SetString("k", "v");
    fs::create_directories(path + ".bak");  // a folder where the copy should go: the rename fails
    LogCapture log;
    EXPECT_TRUE(store.Save()) << "the main file was written; only the copy failed";
    EXPECT_EQ(log.Count(path + ".bak"), 1u);
    EXPECT_TRUE(log.Contains("Is a directory")) << "the reason is missing";
    SettingsStore check(path);
    ASSERT_TRUE(check.Load());
    EXPECT_EQ(check.GetString("k"), "v");
}

// A file far larger than any settings the game writes is not read into memory: it is set aside
// as damaged and the last good copy used.
TEST_F(SettingsStoreTest, AnOversizedFileIsSetAside) {
    {
        SettingsStore good(path);
        good.SetString("GameState", "saved");
        ASSERT_TRUE(good.Save());
    }
    // The text is well-formed JSON, so only its size can get it rejected: the value alone is one
    // byte over the limit.
    WriteRaw(path, "{\"GameState\": \"" + std::string(SettingsStore::MAX_FILE_BYTES + 1, 'x') + "\"}");
    LogCapture log;
    SettingsStore store(path);
    EXPECT_TRUE(store.Load());
    // Comparing inside EXPECT_TRUE keeps a failure from printing a string of more than
    // MAX_FILE_BYTES characters.
    EXPECT_TRUE(store.GetString("GameState") == "saved") << "the oversized file was read";
    EXPECT_EQ(DamagedCopies().size(), 1u);
}

TEST_F(SettingsStoreTest, WithNoGoodCopyTheStoreStartsEmpty) {
    WriteRaw(path, "{{{{");
    LogCapture log;
    SettingsStore store(path);
    // Load returns false here because there is no copy to fall back on; the unreadable file is
    // still set aside.
    EXPECT_FALSE(store.Load());
    EXPECT_FALSE(store.HasKey("GameState"));
    EXPECT_EQ(DamagedCopies().size(), 1u);
    // And the next save writes a sound file again.
    store.SetInt("x", 1);
    ASSERT_TRUE(store.Save());
    SettingsStore again(path);
    EXPECT_TRUE(again.Load());
    EXPECT_EQ(again.GetInt("x"), 1);
}

TEST_F(SettingsStoreTest, ACrashBetweenWriteAndRenameLeavesTheOldFile) {
    {
        SettingsStore store(path);
        store.SetString("GameState", "old progress");
        ASSERT_TRUE(store.Save());
    }
    {
        SettingsStore store(path);
        ASSERT_TRUE(store.Load());
        store.SetString("GameState", "new progress");
        // The process dies just before the new file would replace the old one.
        SetAtomicWriteFaultForTests([](AtomicWriteStep step, const std::string&) {
            return step == AtomicWriteStep::Rename ? ATOMIC_WRITE_CRASH : 0;
        });
        // This has to stay an EXPECT: an ASSERT would leave the test before the next line, and the
        // fault would stay set for later saves.
        EXPECT_FALSE(store.Save());
        SetAtomicWriteFaultForTests(nullptr);
    }
    SettingsStore after(path);
    ASSERT_TRUE(after.Load());
    EXPECT_EQ(after.GetString("GameState"), "old progress");
    // Whatever the interrupted write left behind must not be taken for a damaged settings file.
    EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(SettingsStoreTest, AnUnwritableFolderFailsTheSaveWithoutLosingTheFile) {
    SettingsStore store(path);
    store.SetString("k", "v");
    ASSERT_TRUE(store.Save());
    // A path whose parent is a regular file cannot be written.
    SettingsStore broken((dir / "settings.json" / "inner.json").string());
    broken.SetString("k", "w");
    LogCapture log;
    EXPECT_FALSE(broken.Save());
    EXPECT_FALSE(log.Lines().empty());
    // The file that stood in for a folder must come through the failed save unchanged.
    SettingsStore check(path);
    ASSERT_TRUE(check.Load());
    EXPECT_EQ(check.GetString("k"), "v");
}

}  // namespace
