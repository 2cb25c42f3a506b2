#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// What the tests of saving share: reading and writing whole files, the names in a folder, and a
// folder of each test's own, removed when it ends.
namespace save_test {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const fs::path &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::vector<uint8_t> Bytes(const std::string &text) {
    return {text.begin(), text.end()};
}

// The names in the folder, sorted.
inline std::vector<std::string> Names(const fs::path &folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The pieces of a text that ends each with `separator`.
inline std::vector<std::string> Split(const std::string &text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0, end; (end = text.find(separator, start)) != std::string::npos;
         start = end + 1)
        pieces.push_back(text.substr(start, end - start));
    return pieces;
}

// A folder named after the process and the test, so that executables run side by side and the
// tests of one run never meet each other's files.
class FolderTest : public ::testing::Test {
protected:
    explicit FolderTest(const char *prefix) : prefix_(prefix) {}
    void SetUp() override {
        dir_ = fs::temp_directory_path() / (prefix_ + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;

private:
    std::string prefix_;
};

}  // namespace save_test
