#include "support/windows_holder.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

extern char** environ;

namespace horalux::testing {

std::optional<WindowsHolder> WindowsHolder::hold(const std::filesystem::path& file, int seconds, Sharing sharing) {
  const char* holder = std::getenv("HORALUX_TEST_HOLDER");
  if (holder == nullptr) return std::nullopt;
  const std::filesystem::path ready = file.parent_path() / "held";
  // wine's drive Z: is the root of this machine's file system.
  const std::string fileName = "Z:" + file.string();
  const std::string readyName = "Z:" + ready.string();
  const std::string time = std::to_string(seconds);
  const char* arguments[] = {"wine",
                             holder,
                             fileName.c_str(),
                             time.c_str(),
                             readyName.c_str(),
                             sharing == Sharing::ReadWrite ? "read-write" : nullptr,
                             nullptr};
  pid_t child = 0;
  if (::posix_spawnp(&child, "wine", nullptr, nullptr, const_cast<char* const*>(arguments), environ) != 0) {
    return std::nullopt;
  }
  WindowsHolder held(child);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!std::filesystem::exists(ready)) {
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::filesystem::remove(ready);
  return held;
}

WindowsHolder::WindowsHolder(WindowsHolder&& other) noexcept : child_(std::exchange(other.child_, -1)) {}

WindowsHolder::~WindowsHolder() {
  if (child_ <= 0) return;
  // Its time is a bound for slow starts: once the test is done with the file it is let go.
  ::kill(child_, SIGTERM);
  int status = 0;
  ::waitpid(child_, &status, 0);
}

}  // namespace horalux::testing
