#pragma once
// A page shown in a real browser: Debian's chromium, headless, takes a screenshot of it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace horalux::testing {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // row by row, three bytes a pixel
  [[nodiscard]] Rgb at(int x, int y) const;
};

// The path of chromium on PATH; empty when it is not installed.
[[nodiscard]] std::filesystem::path chromiumPath();

// Loads the page file in a window of the given size, with a profile of its own in scratch (so
// that screenshots may be taken side by side), and reads back the screenshot. Throws with
// chromium's own output when it fails.
[[nodiscard]] Screenshot screenshotOf(const std::filesystem::path& page, int width, int height,
                                      const std::filesystem::path& scratch);

}  // namespace horalux::testing
