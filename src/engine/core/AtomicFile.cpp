/*
 * Replaces a file by way of a temporary one beside it. Open creates the temporary file, Write
 * fills it, and Commit syncs, closes and renames it, then syncs the folder. _fd and _temp record
 * what still has to be cleaned up: a failure or the destructor closes the one and removes the
 * other, and clearing them gives up that duty. Before each step a test hook, shared by all
 * writers, may inject an error or a crash.
 */
#include "engine/core/AtomicFile.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

AtomicWriteFault& Fault() {
    static AtomicWriteFault fault;
    return fault;
}

// What the test hook says about this step: 0 to go on.
int Injected(AtomicWriteStep step, const std::string& file) { return Fault() ? Fault()(step, file) : 0; }

std::string FolderOf(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

const char* AtomicWriteStepName(AtomicWriteStep step) {
    switch (step) {
        case AtomicWriteStep::Open:
            return "creating";
        case AtomicWriteStep::Write:
            return "writing";
        case AtomicWriteStep::Sync:
            return "flushing to disk";
        case AtomicWriteStep::Close:
            return "closing";
        case AtomicWriteStep::Rename:
            return "renaming over";
        case AtomicWriteStep::SyncFolder:
            return "syncing the folder of";
    }
    return "writing";
}

void SetAtomicWriteFaultForTests(AtomicWriteFault fault) { Fault() = std::move(fault); }

AtomicFileWriter::~AtomicFileWriter() {
    if (_fd >= 0 || !_temp.empty()) Abandon();
}

bool AtomicFileWriter::Fail(AtomicWriteStep step, const std::string& file, int error, std::string* why) {
    // The message is built before Abandon, because file is often a reference to _temp, which
    // Abandon clears. The error comes in as a value, since the cleanup calls may change errno.
    if (why) *why = fmt::format("{} {}: {}", AtomicWriteStepName(step), file, std::strerror(error));
    Abandon();
    _failed = true;
    return false;
}

void AtomicFileWriter::Abandon() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    if (!_temp.empty()) ::unlink(_temp.c_str());
    _temp.clear();
}

bool AtomicFileWriter::Open(const std::string& path, std::string* why) {
    // A writer can be used again; an unfinished earlier file is dropped first.
    if (_fd >= 0 || !_temp.empty()) Abandon();
    _failed = false;
    _path = path;
    _temp = path + ".tmp";
    if (int e = Injected(AtomicWriteStep::Open, _temp)) {
        // A simulated crash clears _temp without removing the file, so the destructor leaves the
        // disk as a killed program would.
        if (e == ATOMIC_WRITE_CRASH) return _temp.clear(), false;
        return Fail(AtomicWriteStep::Open, _temp, e, why);
    }
    _fd = ::open(_temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (_fd < 0) {
        const int e = errno;
        _temp.clear();  // nothing of ours to remove
        return Fail(AtomicWriteStep::Open, path + ".tmp", e, why);
    }
    return true;
}

bool AtomicFileWriter::Write(std::string_view text, std::string* why) {
    if (_fd < 0) {
        // After a failed step the caller's text already holds the real cause, so it is not
        // overwritten here.
        if (why && !_failed) *why = fmt::format("writing {}: the file is not open", _path);
        return false;
    }
    // Empty text succeeds without a system call. The hook is asked on every turn of the loop, not
    // once per call.
    while (!text.empty()) {
        if (int e = Injected(AtomicWriteStep::Write, _temp)) {
            if (e == ATOMIC_WRITE_CRASH) {
                // Half the text reached the file, as when a program is killed while writing.
                [[maybe_unused]] auto n = ::write(_fd, text.data(), text.size() / 2);
                ::close(_fd);
                _fd = -1;
                _temp.clear();
                return false;
            }
            return Fail(AtomicWriteStep::Write, _temp, e, why);
        }
        const ssize_t n = ::write(_fd, text.data(), text.size());
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same text is tried
            // again.
            if (errno == EINTR) continue;
            return Fail(AtomicWriteStep::Write, _temp, errno, why);
        }
        // No progress on text that is not empty is reported as a full disk; carrying on could loop
        // forever.
        if (n == 0) return Fail(AtomicWriteStep::Write, _temp, ENOSPC, why);
        // The system may take only part of the text: of 10 bytes with 4 written, the next turn
        // sends the other 6.
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool AtomicFileWriter::Commit(std::string* why) {
    if (_fd < 0) {
        if (why && !_failed) *why = fmt::format("writing {}: the file is not open", _path);
        return false;
    }
    // Gives 0 on success, the hook's value when it injects one, or else errno. An injected value
    // skips the real call.
    auto step = [&](AtomicWriteStep s, const std::string& file, auto&& run) -> int {
        if (int e = Injected(s, file)) return e;
        return run() ? 0 : errno;
    };
    // The data must reach the disk before the rename, or a power cut could leave the real name on
    // an incomplete file.
    int e = step(AtomicWriteStep::Sync, _temp, [&] { return ::fsync(_fd) == 0; });
    if (e == ATOMIC_WRITE_CRASH) return ::close(_fd), _fd = -1, _temp.clear(), false;
    if (e) return Fail(AtomicWriteStep::Sync, _temp, e, why);
    const int fd = _fd;
    // Forgotten before closing, because Linux releases the descriptor even when close reports an
    // error; a second close from Abandon could hit a file opened since under the same number.
    _fd = -1;
    e = step(AtomicWriteStep::Close, _temp, [&] { return ::close(fd) == 0; });
    if (e == ATOMIC_WRITE_CRASH) return ::close(fd), _temp.clear(), false;
    if (e) {
        // An injected error means the real close did not run, so the descriptor is closed here.
        if (Fault()) ::close(fd);
        return Fail(AtomicWriteStep::Close, _temp, e, why);
    }
    // Both names are in the same folder, so this is a rename within one filesystem, which replaces
    // the old file in one step.
    e = step(AtomicWriteStep::Rename, _path, [&] { return ::rename(_temp.c_str(), _path.c_str()) == 0; });
    if (e == ATOMIC_WRITE_CRASH) return _temp.clear(), false;
    if (e) return Fail(AtomicWriteStep::Rename, _path, e, why);
    // The temporary name is gone, so the destructor must not try to remove it.
    _temp.clear();
    // The new file is in place; a folder that cannot be synced only weakens the guarantee against a
    // power cut, so it is reported but the write counts.
    const std::string folder = FolderOf(_path);
    e = step(AtomicWriteStep::SyncFolder, folder, [&] {
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) return false;
        // Some filesystems do not support syncing a folder and answer EINVAL, which counts as
        // success.
        const bool ok = ::fsync(dir) == 0 || errno == EINVAL;
        // The close below may change errno, which step reads after this returns.
        const int saved = errno;
        ::close(dir);
        errno = saved;
        return ok;
    });
    // Here *why can be filled although the result is true, so callers must judge by the return
    // value.
    if (e && e != ATOMIC_WRITE_CRASH && why)
        *why = fmt::format("{} {}: {}", AtomicWriteStepName(AtomicWriteStep::SyncFolder), _path, std::strerror(e));
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string* why) {
    AtomicFileWriter out;
    // The first failing step ends the chain, and the writer's destructor removes whatever
    // temporary file is left.
    return out.Open(path, why) && out.Write(text, why) && out.Commit(why);
}

}  // namespace engine
