#pragma once
// One owned directory stream: closed when its owner goes, whatever the path out.
#include <dirent.h>

#include <memory>

namespace horalux {

struct DirectoryCloser {
  void operator()(DIR* stream) const noexcept { ::closedir(stream); }
};

using DirectoryStream = std::unique_ptr<DIR, DirectoryCloser>;

// opendir(path): a null stream with errno set when it fails.
[[nodiscard]] inline DirectoryStream openDirectory(const char* path) noexcept {
  return DirectoryStream(::opendir(path));
}

}  // namespace horalux
