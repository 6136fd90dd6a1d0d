#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/mount.h>
#include <unistd.h>

#include "TempFolder.h"

// A folder on a file system with no room left: a small tmpfs mounted over
// a fresh folder and filled. Mounting needs root; Ready() says whether it
// worked, so that a test fails, never skips, without it.
class FullDisk {
public:
    FullDisk() {
        mounted_ = ::geteuid() == 0 &&
                   ::mount("tmpfs", folder_.Path().c_str(), "tmpfs", 0, "size=64k") == 0;
        if (mounted_) {
            std::ofstream filler(folder_ / "filler", std::ios::binary);
            const std::string block(4096, 'x');
            while (filler.write(block.data(), block.size())) {
            }
        }
    }
    ~FullDisk() {
        if (mounted_) {
            ::umount(folder_.Path().c_str());
        }
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool Ready() const { return mounted_; }
    std::string operator/(const std::string& name) const { return folder_ / name; }

private:
    TempFolder folder_;
    bool mounted_ = false;
};
