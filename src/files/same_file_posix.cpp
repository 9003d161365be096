#include <sys/stat.h>

#include "files/same_file.hpp"

namespace horalux {

bool isSameHostFile(const std::filesystem::path& one, const std::filesystem::path& other) noexcept {
  struct stat named {};
  struct stat found {};
  return ::stat(one.c_str(), &named) == 0 && ::stat(other.c_str(), &found) == 0 && named.st_dev == found.st_dev &&
         named.st_ino == found.st_ino;
}

}  // namespace horalux
