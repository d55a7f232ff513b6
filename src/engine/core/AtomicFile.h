#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The steps of an atomic write, in order. A failure names the step it stopped at.
enum class AtomicWriteStep { Open, Write, Sync, Close, Rename, SyncFolder };
const char* AtomicWriteStepName(AtomicWriteStep step);

// Writes one file so that a reader only ever finds the old file whole or the new one whole: the
// text goes to "<path>.tmp", which is flushed to the disk, renamed over the real file, and then the
// folder is synced so that the rename itself survives a power cut. A failure leaves the old file as
// it was and puts into *why which step failed on which file and why ("writing /x/a.json.tmp: No
// space left on device").
//
//     AtomicFileWriter out;
//     if (!out.Open(path, &why) || !out.Write(text, &why) || !out.Commit(&why)) ...
//
// A writer dropped before Commit removes its temporary file.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Open(const std::string& path, std::string* why = nullptr);
    bool Write(std::string_view text, std::string* why = nullptr);
    bool Commit(std::string* why = nullptr);
    bool IsOpen() const { return _fd >= 0; }
    const std::string& Path() const { return _path; }

private:
    bool Fail(AtomicWriteStep step, const std::string& file, int error, std::string* why);
    void Abandon();

    std::string _path;
    std::string _temp;
    int _fd = -1;
    bool _failed = false;
};

// The whole text in one go, as above.
bool WriteFileAtomically(const std::string& path, std::string_view text, std::string* why = nullptr);

// Test hook standing in for the operating system. Called before each step with the file it works
// on: return 0 to let the step run, an errno value to make it fail with that error, or
// ATOMIC_WRITE_CRASH to stop dead there as a killed program would (nothing is cleaned up).
inline constexpr int ATOMIC_WRITE_CRASH = -1;
using AtomicWriteFault = std::function<int(AtomicWriteStep step, const std::string& file)>;
void SetAtomicWriteFaultForTests(AtomicWriteFault fault);

}  // namespace engine
