#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace Kesto::razovu::test {

// A fresh folder of this test process, removed with everything in it at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : path_(std::filesystem::path(testing::TempDir()) / (name + "_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The folder as a directory text ending in "/".
    std::string Directory() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

}  // namespace Kesto::razovu::test
