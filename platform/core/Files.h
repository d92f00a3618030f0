#pragma once
// File handles over the local file system, the atomic write every save of player data uses,
// and the per-user data folder.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A path with the few operations the game needs. Failures throw platform::Error naming the file.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }
    std::string pathString() const { return path_.string(); }
    std::string name() const { return path_.filename().string(); }
    // The name without its last extension ("a.b.json" -> "a.b").
    std::string nameWithoutExtension() const { return path_.stem().string(); }
    // The last extension without its dot, or empty.
    std::string extension() const;

    bool exists() const;
    bool isDirectory() const;
    std::uintmax_t length() const;

    std::string readText() const;
    std::vector<std::string> readLines() const; // without line ends; a final "\r" is dropped too
    std::vector<unsigned char> readBytes() const;
    // Plain write (truncates). Player data goes through writeAtomically instead.
    void writeText(std::string_view text) const;
    void writeBytes(const void* data, std::size_t size) const;

    // Entries of a folder, sorted by name; with a suffix only names that end in it.
    std::vector<FileHandle> list(std::string_view suffix = {}) const;
    void mkdirs() const;
    // Removes a file or an empty folder; true when something was removed.
    bool remove() const;

    FileHandle child(std::string_view name) const { return FileHandle(path_ / std::filesystem::path(name)); }
    FileHandle sibling(std::string_view name) const { return FileHandle(path_.parent_path() / std::filesystem::path(name)); }
    FileHandle parent() const { return FileHandle(path_.parent_path()); }

    friend bool operator==(const FileHandle&, const FileHandle&) = default;

private:
    std::filesystem::path path_;
};

// Who may read the new file. `keepOrPrivate`, for player data: a replaced file's permission bits
// carry over to its successor, so that saving never narrows (or widens) who may read it, and a
// new file is private. `asNewFile`, for what a build or a tool makes for whoever uses the tree:
// the bits the umask gives any new file, whatever the replaced file had.
enum class FilePermissions { keepOrPrivate, asNewFile };

// Replaces `target` with `contents` so that a crash at any moment leaves either the old file or
// the new one whole: a temporary file in the same folder is written, flushed and synced, the old
// file is kept as "<name>.bak" (a second name renamed over the old backup, so that a backup is
// always there once there was one), the temporary is renamed over the target and the folder
// synced. A target that is a symbolic link is written where the link leads, in that folder, and
// the link is kept; its backup lies beside the file it leads to (backupOf(resolveLinks(target))).
// `failAfterBytes` (tests only) makes the write fail once that many bytes have gone out.
// `abandonAtStep` (tests only) stops the write as a killed process would, leaving what it left:
// before step n of writing the temporary (0), making the backup's second name (1), renaming it
// over the backup (2) and renaming the temporary over the target (3); the write then throws
// AbandonedWrite. `permissions` says who may read the new file.
struct AtomicWriteOptions {
    bool keepBackup = true;
    long long failAfterBytes = -1;
    int abandonAtStep = -1;
    FilePermissions permissions = FilePermissions::keepOrPrivate;
};
struct AbandonedWrite {};
void writeAtomically(const FileHandle& target, std::string_view contents, AtomicWriteOptions options = {});
// A file a tool makes (a trace, a solution, a ledger; no player data): its folder is made first
// (a bare name lies in the working folder), it is written atomically without a backup, and every
// failure names the file.
void writeMadeFile(const FileHandle& file, std::string_view contents);
FileHandle backupOf(const FileHandle& target);
// The file a chain of symbolic links leads to (the file itself when it is none); the file need not
// exist. Throws platform::Error for a link that cannot be read or a chain too long.
FileHandle resolveLinks(const FileHandle& file);
// Removes the temporaries that writeAtomically leaves beside `target` when the process is killed
// midway (hidden, named after the target); answers how many. Call it when no write of `target`
// is under way.
int removeStaleTemporaries(const FileHandle& target);

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share. Throws platform::Error
// when neither gives an absolute folder (never a path relative to the working directory).
FileHandle userDataFolder();

// The folder of the running executable (from /proc/self/exe).
FileHandle executableFolder();

} // namespace platform
