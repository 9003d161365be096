/*
 * Gives a test its own directory under the system's temporary directory and takes it away again
 * when the object goes out of scope. The helpers resolve their names against that root, so a test
 * can plant files, read them back and list what is there without building full paths.
 */
#pragma once
// A throw-away directory tree for file tests: made with mkdtemp, removed with everything in it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace horalux::testing {

class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, and the string holds
    // the real name only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "horalux-files-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
  }
  // A copy would name the same tree, and the first of the two destroyed would remove it under the
  // other.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir() {
    // The error_code overloads keep a failed step of the cleanup from throwing out of the
    // destructor.
    std::error_code ignored;
    // Directories a test made unreadable would stop the removal.
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      // The mode is changed before increment opens the directory to descend into it. Links are
      // left out because chmod follows them and would change a directory outside the tree.
      if (it->is_directory(ignored) && !it->is_symlink(ignored)) ::chmod(it->path().c_str(), 0755);
    }
    std::filesystem::remove_all(root_, ignored);
  }

  [[nodiscard]] const std::filesystem::path& root() const noexcept { return root_; }
  // The name must be relative: joining an absolute path would replace the root.
  [[nodiscard]] std::filesystem::path operator/(std::string_view relative) const { return root_ / relative; }

  void makeDirectory(std::string_view relative) const { std::filesystem::create_directories(root_ / relative); }

  // Creates the directories on the way and replaces any earlier content; binary mode writes the
  // bytes as given.
  void write(std::string_view relative, std::string_view bytes) const {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  [[nodiscard]] std::string read(std::string_view relative) const { return readFile(root_ / relative); }

  // Entry names of a directory, sorted.
  [[nodiscard]] std::vector<std::string> entries(std::string_view relative = "") const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / relative)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  static std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path root_;
};

}  // namespace horalux::testing
