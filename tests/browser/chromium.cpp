/*
 * Runs an installed chromium once on a local page and turns the PNG it writes into packed RGB
 * bytes for tests to probe. The browser is looked up on PATH, started in a forked child with its
 * files directed to the scratch folder, and polled until it exits or a deadline passes. Only after
 * a clean exit with a screenshot present is the PNG decoded. Failures on the way are thrown as
 * std::runtime_error, with the child's log attached once it has been started.
 */
#include "chromium.hpp"

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace horalux::testing {

namespace fs = std::filesystem;

Rgb Screenshot::at(int x, int y) const {
  // Rows lie end to end without padding: at width 900, pixel (2, 1) starts at byte (1 * 900 + 2) *
  // 3 = 2706. Both x and y must lie inside the picture, as no range is checked here.
  const auto offset = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
  return {rgb[offset], rgb[offset + 1], rgb[offset + 2]};
}

fs::path chromiumPath() {
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const auto end = rest.find(':');
    // On the last entry end is npos, and substr then takes the whole remainder.
    const fs::path candidate = fs::path(rest.substr(0, end)) / "chromium";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return {};
}

namespace {

Screenshot readPng(const fs::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
    throw std::runtime_error("cannot read " + file.string() + ": " + image.message);
  }
  // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it: three
  // bytes a pixel here.
  image.format = PNG_FORMAT_RGB;
  Screenshot shot;
  shot.width = static_cast<int>(image.width);
  shot.height = static_cast<int>(image.height);
  shot.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, shot.rgb.data(), 0, nullptr) == 0) {
    throw std::runtime_error("cannot decode " + file.string() + ": " + image.message);
  }
  return shot;
}

// execve's form of a list of strings, ended by a null pointer.
std::vector<char*> nullEnded(std::vector<std::string>& strings) {
  // The pointers borrow the strings' own buffers, so the strings must outlive the result and stay
  // unchanged while it is in use.
  std::vector<char*> pointers;
  for (auto& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// What chromium said, for the failure's message.
std::string logOf(const fs::path& log) {
  std::ifstream in(log);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

Screenshot screenshotOf(const fs::path& page, int width, int height, const fs::path& scratch) {
  const fs::path chromium = chromiumPath();
  if (chromium.empty()) throw std::runtime_error("chromium is not installed (tools/install-deps.sh tests)");
  // The file names are fixed, so calls running at the same time need a scratch folder each.
  const fs::path shot = scratch / "screenshot.png";
  const fs::path log = scratch / "chromium.log";
  std::vector<std::string> arguments = {chromium.string(),
                                        "--headless",
                                        "--disable-gpu",
                                        "--disable-quic",
                                        "--no-first-run",
                                        "--disable-background-networking",
                                        "--disable-component-update",
                                        "--disable-sync",
                                        "--hide-scrollbars",
                                        "--force-device-scale-factor=1",
                                        "--user-data-dir=" + (scratch / "profile").string(),
                                        "--window-size=" + std::to_string(width) + "," + std::to_string(height),
                                        "--screenshot=" + shot.string()};
  // Chromium refuses to start as root inside its sandbox, and CI runs as root.
  if (::geteuid() == 0) arguments.emplace_back("--no-sandbox");
  arguments.push_back("file://" + fs::absolute(page).string());
  // Its crash reports and caches go to the scratch folder too, not to the home of whoever runs
  // the tests.
  std::vector<std::string> environment;
  // The old HOME and XDG_ entries are left out rather than overridden, so the child sees one value
  // for each name added below.
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view entry(*variable);
    if (!entry.starts_with("HOME=") && !entry.starts_with("XDG_")) environment.emplace_back(entry);
  }
  environment.push_back("HOME=" + scratch.string());
  environment.push_back("XDG_CONFIG_HOME=" + (scratch / "config").string());
  environment.push_back("XDG_CACHE_HOME=" + (scratch / "cache").string());

  // Both arrays are built before the fork, which leaves the child nothing but system calls to make
  // before execve.
  const auto argv = nullEnded(arguments);
  const auto envp = nullEnded(environment);
  const pid_t child = ::fork();
  if (child == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    ::setpgid(0, 0);  // its helper processes go with it on a timeout
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  if (child < 0) throw std::runtime_error("fork failed");

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int status = 0;
  // With WNOHANG, waitpid gives 0 while the child still runs, so the loop can watch the deadline
  // between 20 ms naps.
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(-child, SIGKILL);
      ::waitpid(child, &status, 0);
      throw std::runtime_error("chromium took more than 60 s:\n" + logOf(log));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The screenshot is checked too, since an exit status of 0 alone does not prove it was written.
  // The message carries the raw wait status: on Linux, exit code 1 reads as 256.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(shot)) {
    throw std::runtime_error("chromium failed (status " + std::to_string(status) + "):\n" + logOf(log));
  }
  return readPng(shot);
}

}  // namespace horalux::testing
