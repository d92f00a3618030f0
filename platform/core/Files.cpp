#include "platform/core/Files.h"

#include "platform/core/LoadStages.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

[[noreturn]] void fail(const FileHandle& file, const std::string& what) {
    throw Error(file.pathString(), what);
}

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// An open descriptor that is closed however we leave.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now so that a failing close is reported, not lost in the destructor.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

void writeAll(int fd, const char* data, std::size_t size, long long failAfter, const FileHandle& file) {
    std::size_t written = 0;
    while (written < size) {
        std::size_t chunk = size - written;
        if (failAfter >= 0) {
            if (static_cast<long long>(written) >= failAfter) fail(file, "write failed: simulated failure");
            chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(failAfter) - written);
        }
        const ssize_t n = ::write(fd, data + written, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(file, errnoText("write failed"));
        }
        written += static_cast<std::size_t>(n);
    }
}

void syncFolder(const fs::path& folder) {
    Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

} // namespace

std::string FileHandle::extension() const {
    std::string ext = path_.extension().string();
    return ext.empty() ? ext : ext.substr(1);
}

bool FileHandle::exists() const {
    std::error_code ec;
    return fs::exists(path_, ec);
}

bool FileHandle::isDirectory() const {
    std::error_code ec;
    return fs::is_directory(path_, ec);
}

std::uintmax_t FileHandle::length() const {
    std::error_code ec;
    const auto size = fs::file_size(path_, ec);
    return ec ? 0 : size;
}

namespace {

// What stands at a path that is no regular file, as a refusal names it.
const char* notAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "something else";
}

// Reads in blocks (a byte-by-byte stream iterator made loading a font or a stage file the slowest
// step of every scene set-up); the size is only a hint, so a file that grows while read is whole.
// The open does not wait: a named pipe's would wait for a writer that may never come. Whatever is
// no regular file (a folder, a pipe, a socket, a device) is refused before a byte is read.
template <typename Buffer> Buffer readWhole(const FileHandle& file) {
    const LoadStageTimer timing(LoadStage::FileRead);
    Descriptor fd(::open(file.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) fail(file, errno == ENOENT || errno == ENOTDIR ? "file not found" : "cannot be read");
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) fail(file, errnoText("cannot be read"));
    if (!S_ISREG(status.st_mode)) fail(file, std::string("is ") + notAFile(status.st_mode) + ", not a file");
    Buffer bytes;
    std::size_t filled = 0;
    bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
    for (;;) {
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd.get(), reinterpret_cast<char*>(bytes.data()) + filled, bytes.size() - filled);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(file, errnoText("read failed"));
        }
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace

std::vector<unsigned char> FileHandle::readBytes() const { return readWhole<std::vector<unsigned char>>(*this); }

std::string FileHandle::readText() const { return readWhole<std::string>(*this); }

std::vector<std::string> FileHandle::readLines() const {
    std::vector<std::string> lines;
    std::istringstream in(readText());
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

void FileHandle::writeText(std::string_view text) const { writeBytes(text.data(), text.size()); }

void FileHandle::writeBytes(const void* data, std::size_t size) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    if (!out) fail(*this, "cannot be opened for writing");
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.flush();
    if (!out) fail(*this, "write failed");
}

std::vector<FileHandle> FileHandle::list(std::string_view suffix) const {
    std::vector<FileHandle> entries;
    std::error_code ec;
    for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (suffix.empty() || (name.size() >= suffix.size() && name.ends_with(suffix)))
            entries.emplace_back(it->path());
    }
    std::sort(entries.begin(), entries.end(),
              [](const FileHandle& a, const FileHandle& b) { return a.path() < b.path(); });
    return entries;
}

void FileHandle::mkdirs() const {
    std::error_code ec;
    fs::create_directories(path_, ec);
    if (ec || !isDirectory()) fail(*this, "cannot create folder: " + ec.message());
}

bool FileHandle::remove() const {
    std::error_code ec;
    return fs::remove(path_, ec);
}

FileHandle backupOf(const FileHandle& target) { return target.sibling(target.name() + ".bak"); }

namespace {

// The hidden name of a temporary beside `target`, its last six characters those of mkstemp, so
// that a temporary left by a killed process is known as ours and nothing else is.
std::string temporaryLeaf(const FileHandle& target) { return "." + target.name() + ".XXXXXX"; }

bool isTemporaryOf(const std::string& leaf, const FileHandle& target) {
    const std::string pattern = temporaryLeaf(target);
    if (leaf.size() != pattern.size() || !leaf.starts_with(pattern.substr(0, pattern.size() - 6))) return false;
    return std::all_of(leaf.end() - 6, leaf.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Makes `path` a second name of `existing` under a fresh temporary name beside `target` (a copy
// where the file system has no hard links), and answers that name.
fs::path linkUnderTemporaryName(const fs::path& existing, const FileHandle& target) {
    const fs::path folder = target.path().parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        // mkstemp reserves a free name; the name is taken back at once for the link, which may
        // only make a name that does not exist.
        std::string pattern = (folder / temporaryLeaf(target)).string();
        Descriptor fd(::mkstemp(pattern.data()));
        if (fd.get() < 0) fail(target, errnoText("cannot create a temporary file beside it"));
        fd.close();
        ::unlink(pattern.c_str());
        if (::link(existing.c_str(), pattern.c_str()) == 0) return pattern;
        if (errno == EEXIST) continue;
        std::error_code ec;
        if (!fs::copy_file(existing, pattern, fs::copy_options::none, ec)) {
            ::unlink(pattern.c_str());
            fail(target, "cannot keep a backup: " + ec.message());
        }
        return pattern;
    }
    fail(target, "cannot keep a backup: no free temporary name");
}

// Opens a new temporary beside `target` for writing, its name in `path`. A private one as mkstemp
// makes it; or one opened as any new file is, so that the umask (and a folder's default access
// list) decide its permissions: mkstemp reserves a free name, which is taken back at once for an
// open that may only make a file that does not exist.
int openTemporary(const FileHandle& target, FilePermissions permissions, std::string& path) {
    const fs::path folder = target.path().parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = (folder / temporaryLeaf(target)).string();
        const int fd = ::mkstemp(path.data());
        if (fd < 0 || permissions == FilePermissions::keepOrPrivate) return fd;
        ::close(fd);
        ::unlink(path.c_str());
        const int opened = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (opened >= 0 || errno != EEXIST) return opened;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

FileHandle resolveLinks(const FileHandle& file) {
    fs::path path = file.path();
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) return FileHandle(path);
        const fs::path to = fs::read_symlink(path, ec);
        if (ec) fail(file, "cannot follow the symbolic link: " + ec.message());
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    fail(file, "too many symbolic links");
}

int removeStaleTemporaries(const FileHandle& target) {
    int removed = 0;
    for (const FileHandle& entry : target.parent().list())
        if (isTemporaryOf(entry.name(), target) && entry.remove()) ++removed;
    return removed;
}

void writeAtomically(const FileHandle& linkOrTarget, std::string_view contents, AtomicWriteOptions options) {
    // A target reached through a symbolic link is replaced where it lies, the link kept.
    const FileHandle target = resolveLinks(linkOrTarget);
    const fs::path folder = target.path().parent_path();
    // A hidden name in the target's own folder, so that the rename never crosses file systems.
    std::string pattern;
    Descriptor fd(openTemporary(target, options.permissions, pattern));
    if (fd.get() < 0) fail(linkOrTarget, errnoText("cannot create a temporary file beside it"));
    const FileHandle temp{fs::path(pattern)};
    FileHandle backupTemp;
    const auto step = [&options](int n) {
        if (options.abandonAtStep == n) throw AbandonedWrite{};
    };
    try {
        // Player data: the temporary is made private, and a replaced file's permission bits carry
        // over to it, so that saving never narrows (or widens) who may read the file.
        struct stat replaced {};
        if (options.permissions == FilePermissions::keepOrPrivate && ::stat(target.path().c_str(), &replaced) == 0 &&
            ::fchmod(fd.get(), replaced.st_mode & 07777) != 0)
            fail(linkOrTarget, errnoText("cannot give the new file the old one's permissions"));
        step(0);
        writeAll(fd.get(), contents.data(), contents.size(), options.failAfterBytes, linkOrTarget);
        if (::fsync(fd.get()) != 0) fail(linkOrTarget, errnoText("sync failed"));
        if (!fd.close()) fail(linkOrTarget, errnoText("close failed"));
        // The old file becomes the backup by a second name renamed over the old backup, so that
        // neither the target nor the backup name ever stops pointing at a whole file.
        if (options.keepBackup && target.exists()) {
            step(1);
            backupTemp = FileHandle(linkUnderTemporaryName(target.path(), target));
            step(2);
            if (::rename(backupTemp.path().c_str(), backupOf(target).path().c_str()) != 0)
                fail(linkOrTarget, errnoText("cannot keep a backup"));
            backupTemp = FileHandle();
        }
        step(3);
        if (::rename(temp.path().c_str(), target.path().c_str()) != 0) fail(linkOrTarget, errnoText("rename failed"));
    } catch (const AbandonedWrite&) {
        throw; // as a killed process: nothing is cleaned up
    } catch (...) {
        temp.remove();
        if (!backupTemp.path().empty()) backupTemp.remove();
        throw;
    }
    syncFolder(folder);
}

void writeMadeFile(const FileHandle& file, std::string_view contents) {
    const FileHandle folder = file.path().has_parent_path() ? file.parent() : FileHandle(fs::path("."));
    try {
        folder.mkdirs();
    } catch (const Error& e) {
        fail(file, std::string("its folder ") + e.what());
    }
    writeAtomically(file, contents, {.keepBackup = false});
}

FileHandle userDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return FileHandle(fs::path(xdg));
    const char* home = std::getenv("HOME");
    if (!home || !fs::path(home).is_absolute())
        throw Error("", "cannot find the per-user data folder: HOME is not set to an absolute path");
    return FileHandle(fs::path(home) / ".local" / "share");
}

FileHandle executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) throw Error("/proc/self/exe", "cannot find the running executable: " + ec.message());
    return FileHandle(exe.parent_path());
}

} // namespace platform
