/*
 * Checks that replacing a file is all or nothing: after a failed write the old text is still there
 * whole. The tests write to one path in a folder of their own and read it back, while the new text
 * is staged beside it under the same name plus ".tmp" and renamed at the end. Failures are
 * injected through a process-wide hook that returns an error number for a step, or 0 to let it go
 * on.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/Json.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing_support::OwnTempPath(
            "mg-atomic-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "doc.json").string();
    }
    void TearDown() override {
        // Runs even when an ASSERT has left the test early, so an injected fault cannot leak into
        // the next test.
        SetAtomicWriteFaultForTests(nullptr);
        fs::remove_all(dir);
    }
    std::string Read() const { return ReadTextFile(path).value_or("<missing>"); }

    fs::path dir;
    std::string path;
};

TEST_F(AtomicFileTest, WritesAndReplacesWholeFiles) {
    std::string why;
    ASSERT_TRUE(WriteFileAtomically(path, "first", &why)) << why;
    EXPECT_EQ(Read(), "first");
    ASSERT_TRUE(WriteFileAtomically(path, "second, longer", &why)) << why;
    EXPECT_EQ(Read(), "second, longer");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    ASSERT_TRUE(WriteFileAtomically(path, "", &why)) << why;
    EXPECT_EQ(Read(), "");
}

// Every step of a write either fails (full disk, I/O error) or stops dead (the program is killed):
// the old file must stay whole, and a failure must say which step on which file and why.
TEST_F(AtomicFileTest, AFailureOrAKillAtAnyStepLeavesTheOldFile) {
    // SyncFolder is left out because a fault there does not undo the write; it has its own test
    // below.
    const AtomicWriteStep steps[] = {AtomicWriteStep::Open, AtomicWriteStep::Write, AtomicWriteStep::Sync,
                                     AtomicWriteStep::Close, AtomicWriteStep::Rename};
    for (AtomicWriteStep step : steps) {
        for (int fault : {ENOSPC, EIO, ATOMIC_WRITE_CRASH}) {
            SCOPED_TRACE(std::string(AtomicWriteStepName(step)) + " / " + std::to_string(fault));
            SetAtomicWriteFaultForTests(nullptr);
            // A simulated kill may leave the temporary file behind, and each round should start
            // without it.
            fs::remove(path + ".tmp");
            ASSERT_TRUE(WriteFileAtomically(path, "old text that must survive"));
            SetAtomicWriteFaultForTests([&](AtomicWriteStep s, const std::string&) { return s == step ? fault : 0; });
            std::string why;
            EXPECT_FALSE(WriteFileAtomically(path, std::string(10000, 'n'), &why));
            SetAtomicWriteFaultForTests(nullptr);
            EXPECT_EQ(Read(), "old text that must survive");
            // A killed program can neither report nor tidy up, so the message and the clean-up are
            // checked for real errors only.
            if (fault != ATOMIC_WRITE_CRASH) {
                EXPECT_NE(why.find(AtomicWriteStepName(step)), std::string::npos) << why;
                EXPECT_NE(why.find(path), std::string::npos) << why;
                EXPECT_NE(why.find(std::strerror(fault)), std::string::npos) << why;
                EXPECT_FALSE(fs::exists(path + ".tmp")) << "a failed write must not leave its temporary file";
            }
            // Whatever was left behind, the next write succeeds.
            ASSERT_TRUE(WriteFileAtomically(path, "after", &why)) << why;
            EXPECT_EQ(Read(), "after");
        }
    }
}

TEST_F(AtomicFileTest, AFolderThatCannotBeSyncedStillKeepsTheNewFile) {
    // The new file is already in place when this step fails. The write therefore returns true and
    // still fills in the reason, so a caller who cares must look at both.
    SetAtomicWriteFaultForTests(
        [](AtomicWriteStep s, const std::string&) { return s == AtomicWriteStep::SyncFolder ? EIO : 0; });
    std::string why;
    EXPECT_TRUE(WriteFileAtomically(path, "new", &why));
    EXPECT_EQ(Read(), "new");
    EXPECT_NE(why.find("syncing"), std::string::npos) << "the weaker guarantee should still be reported";
}

TEST_F(AtomicFileTest, ARealFailureNamesTheFileAndTheReason) {
    // Treats doc.json as a folder, while the next line creates it as a plain file, so the system
    // itself refuses the path.
    const std::string inside = (dir / "doc.json" / "inner.json").string();
    std::ofstream(path) << "a file, not a folder";
    std::string why;
    EXPECT_FALSE(WriteFileAtomically(inside, "x", &why));
    EXPECT_NE(why.find(inside), std::string::npos) << why;
    EXPECT_NE(why.find("Not a directory"), std::string::npos) << why;
}

TEST_F(AtomicFileTest, AStreamedWriteDroppedBeforeCommitChangesNothing) {
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    {
        // The writer leaves its scope without Commit, so its destructor has to discard the
        // temporary file.
        AtomicFileWriter out;
        ASSERT_TRUE(out.Open(path));
        ASSERT_TRUE(out.Write("part of a new file"));
    }
    EXPECT_EQ(Read(), "old");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    AtomicFileWriter out;
    std::string why;
    // The chain stops at the first step that fails, so the reason printed belongs to that step.
    ASSERT_TRUE(out.Open(path, &why) && out.Write("one ", &why) && out.Write("two", &why) && out.Commit(&why)) << why;
    EXPECT_EQ(Read(), "one two");
}

}  // namespace
