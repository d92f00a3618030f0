#pragma once
// Folders where writing fails as it fails on a player's machine: a folder made read-only by a
// read-only bind mount of itself (CI runs as root, whom a chmod does not stop), and a folder that
// is a small file system filled to the last byte. Mounting needs privileges a test run may lack:
// `refused` then says why, and the test skips with it. The mount is undone when the object goes.

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace testfolders {

class MountedFolder {
public:
    enum class Kind { READ_ONLY, FULL };

    // `before` (a full folder only) puts files in the new file system before it is filled.
    MountedFolder(const std::filesystem::path& folder, Kind kind, const std::function<void()>& before = {})
        : folder_(folder) {
        std::filesystem::create_directories(folder);
        if (kind == Kind::READ_ONLY) {
            if (!mountOrRefuse(folder.c_str(), nullptr, MS_BIND, nullptr, "bind mount")) return;
            if (!mountOrRefuse(nullptr, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr, "read-only remount")) return;
        } else {
            if (!mountOrRefuse("tessaria-full", "tmpfs", 0, "size=64k", "tmpfs mount")) return;
            if (before) before();
            fill();
        }
    }
    ~MountedFolder() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    MountedFolder(const MountedFolder&) = delete;
    MountedFolder& operator=(const MountedFolder&) = delete;

    // Empty when the folder is ready, else why not.
    const std::string& refused() const { return refused_; }

private:
    bool mountOrRefuse(const char* source, const char* type, unsigned long flags, const char* data, const char* what) {
        if (::mount(source, folder_.c_str(), type, flags, data) == 0) {
            mounted_ = true;
            return true;
        }
        refused_ = std::string(what) + " of " + folder_.string() + " refused: " + std::strerror(errno);
        if (mounted_) {
            ::umount2(folder_.c_str(), MNT_DETACH);
            mounted_ = false;
        }
        return false;
    }
    // Writes a filler until no byte is left.
    void fill() {
        std::ofstream filler(folder_ / "filler", std::ios::binary);
        const std::vector<char> block(1024, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
        for (int i = 0; i < 1024 && filler; ++i) filler.put('x').flush();
    }

    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string refused_;
};

} // namespace testfolders
