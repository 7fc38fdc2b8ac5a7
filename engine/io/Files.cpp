/*
 * Reads, writes, moves and deletes files through POSIX calls. The write and flush helpers hand the
 * failing errno back in `code`, so that a later close cannot overwrite it before SetError makes
 * the message. The text functions go through the byte ones. Writing has two paths: in place, or to
 * a temporary file that is flushed and renamed over the target, after which leftovers of dead
 * processes are removed.
 */
#include "engine/io/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

void SetError(std::string* error, const std::string& what, const std::string& path, int code) {
    if (error) *error = what + " " + path + ": " + std::strerror(code);
}

// Writes everything, going on after short writes and signals.
bool WriteFully(int fd, const uint8_t* data, size_t size, int& code) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // The signal came before any byte was written, so the same call can simply be
            // repeated.
            if (errno == EINTR) continue;
            code = errno;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool SyncFd(int fd, int& code) {
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        // Folders on some file systems refuse fsync; the rename is still done.
        if (errno == EINVAL || errno == EROFS) return true;
        code = errno;
        return false;
    }
    return true;
}

// A writer killed mid-save leaves its temporary file behind; the next save of
// the same file removes those of processes that are gone.
void RemoveStaleTemporaries(const std::string& folder, const std::string& path) {
    // For "saves/a.json" the prefix is "a.json.tmp". Without a slash, npos + 1 wraps to 0 and the
    // whole path is the name.
    std::string prefix = path.substr(path.find_last_of('/') + 1) + ".tmp";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name.substr(0, prefix.size()) != prefix) continue;
        // strtol stops at the dash: "1234-7" gives 1234. Text without a number gives 0, which is
        // skipped.
        long pid = std::strtol(std::string(name.substr(prefix.size())).c_str(), nullptr, 10);
        // Signal 0 sends nothing and only asks whether the process exists; ESRCH is the one answer
        // that proves it gone. Our own id is skipped because another thread may be in the middle
        // of a save.
        if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        ::unlink((folder + "/" + std::string(name)).c_str());
    }
    ::closedir(dir);
}

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

// stat follows links, so a link to nothing counts as missing.
bool Files::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool Files::IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Files::IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Files::Move(const std::string& from, const std::string& to, std::string* error) {
    // rename works only within one file system; a move to another one fails rather than copying.
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    SetError(error, "cannot move", from + " to " + to, errno);
    return false;
}

bool Files::Delete(const std::string& path, std::string* error) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    SetError(error, "cannot delete", path, errno);
    return false;
}

std::optional<Bytes> Files::ReadAllBytes(const std::string& path, std::string* error, size_t maxBytes) {
    // O_NONBLOCK keeps open from waiting for a writer when the path is a pipe, so the fstat check
    // below gets its turn.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        SetError(error, "cannot open", path, errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // A folder, a pipe or a device would fail or never end.
        if (error) *error = "not a regular file: " + path;
        ::close(fd);
        return std::nullopt;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        if (error) *error = "file too large: " + path;
        ::close(fd);
        return std::nullopt;
    }
    Bytes bytes;
    // The size is only a hint for the memory; the loop reads until the end, whatever fstat said.
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, "cannot read", path, errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // The file may grow while we read it; the limit still holds.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            if (error) *error = "file too large: " + path;
            ::close(fd);
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> Files::ReadAllText(const std::string& path, std::string* error, size_t maxBytes) {
    auto bytes = ReadAllBytes(path, error, maxBytes);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Files::WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        SetError(error, "cannot create", path, errno);
        return false;
    }
    int code = 0;
    bool ok = WriteFully(fd, bytes.data(), bytes.size(), code);
    // close may report a write error that came late, so its answer counts; an earlier failure
    // keeps its own code.
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (!ok) SetError(error, "cannot write", path, code);
    return ok;
}

bool Files::WriteAllText(const std::string& path, std::string_view text, std::string* error) {
    return WriteAllBytes(path, AsBytes(text), error);
}

bool Files::WriteAllBytesAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    static std::atomic<uint32_t> counter{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // The process id and the counter keep names apart between processes and threads, as in
        // "a.json.tmp1234-0". O_EXCL refuses a name left by an earlier process with the same id,
        // and the next try takes a new number.
        temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        SetError(error, "cannot create", temp, errno);
        return false;
    }
    int code = 0;
    // The content must reach the disk before the rename; otherwise a crash could leave `path`
    // naming a file whose data was never stored.
    bool ok = WriteFully(fd, bytes.data(), bytes.size(), code) && SyncFd(fd, code);
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        SetError(error, "cannot write", temp, code);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, "cannot replace", path, errno);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself lives in the folder; without this a power cut may undo it.
    std::string folder = DirectoryOf(path);
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        // By now the new content is in place: false here means that the rename may not outlast a
        // power cut, not that the old file is still there.
        if (!SyncFd(dir, code)) {
            ::close(dir);
            SetError(error, "cannot flush the folder", folder, code);
            return false;
        }
        ::close(dir);
    }
    RemoveStaleTemporaries(folder, path);
    return true;
}

bool Files::WriteAllTextAtomic(const std::string& path, std::string_view text, std::string* error) {
    return WriteAllBytesAtomic(path, AsBytes(text), error);
}

bool Files::CreateDirectories(const std::string& path, std::string* error) {
    std::error_code ec, probe;
    std::filesystem::create_directories(path, ec);
    // Success is judged by what exists, so a folder that was already there counts. The second
    // error code leaves `ec` intact for the message.
    if (std::filesystem::is_directory(path, probe)) return true;
    if (error) *error = "cannot create the folder " + path + ": " + (ec ? ec.message() : "not a folder");
    return false;
}

// Works on the text alone: "/a.json" gives "/", and "a/b/" gives "a/b".
std::string Files::DirectoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string Files::Join(const std::string& folder, const std::string& name) {
    // Adding a slash to an empty folder would turn a relative name into one at the root.
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace engine
