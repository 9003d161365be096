/*
 * Makes and parses temporary file names. The two directions must agree: a change to the format
 * string in temporaryName needs the same change in Prefix, Suffix, HexDigits and the checks of
 * temporaryNameProcess, or leftover files are no longer recognised.
 */
#include "files/temporary_name.hpp"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>

namespace horalux {

namespace {

constexpr std::string_view Prefix = ".horalux-";
constexpr std::string_view Suffix = ".tmp";
constexpr std::size_t HexDigits = 16;

bool isLowerHex(char c) noexcept { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

std::string temporaryName() {
  static std::atomic<std::uint64_t> counter{0};
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // Multiplying by an odd constant gives each counter value its own product modulo 2^64, so two
  // calls that read the same clock time still get different names.
  std::uint64_t mix = static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 30) ^
                      (counter.fetch_add(1) * 0x9E3779B97F4A7C15ULL);
  mix ^= mix >> 29;
  std::array<char, 64> name{};
  std::snprintf(name.data(), name.size(), ".horalux-%ld-%016llx.tmp", static_cast<long>(::getpid()),
                static_cast<unsigned long long>(mix));
  return name.data();
}

std::optional<pid_t> temporaryNameProcess(std::string_view name) noexcept {
  if (!name.starts_with(Prefix) || !name.ends_with(Suffix)) return std::nullopt;
  name.remove_prefix(Prefix.size());
  name.remove_suffix(Suffix.size());
  // <digits>-<16 hex digits>
  if (name.size() < HexDigits + 2 || name[name.size() - HexDigits - 1] != '-') return std::nullopt;
  // For ".horalux-42-00000000000000ab.tmp" 19 characters remain here: the hyphen is at 19 - 16 - 1
  // = 2, the hex part starts at 3, and digits is "42".
  const std::string_view hex = name.substr(name.size() - HexDigits);
  const std::string_view digits = name.substr(0, name.size() - HexDigits - 1);
  if (!std::all_of(hex.begin(), hex.end(), isLowerHex)) return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  // Process 0 (and any number too large for one) names no process of its own.
  if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
  return pid;
}

}  // namespace horalux
