/*
 * Brings a file name into its complete DOS form and decides which characters and device names such
 * a name may not hold. completeDosName takes off the drive, checks the characters, then splits the
 * rest and folds, upper-cases and shortens it part by part before joining the parts again. The
 * first part that breaks a rule fails the whole name.
 */
#include "files/dos_name.hpp"

#include <string_view>
#include <vector>

#include "text/ascii.hpp"

namespace horalux {

namespace {

// The backslash and slash are left out because completeDosName runs this check before it splits at
// them.
constexpr std::string_view ForbiddenCharacters = "\"+,;<=>[]|*?:";

bool isSeparator(char c) noexcept { return c == '\\' || c == '/'; }

// One part in its 8.3 form (already upper case); fails for a second dot.
Result<std::string> shortPart(std::string_view part) {
  // The part must not be empty; the caller has already dealt with empty parts, "." and "..".
  if (part.front() == '.') return fail(FailureKind::BadFileName);
  std::string name(part.substr(0, part.find('.')));
  std::string extension;
  if (name.size() < part.size()) extension = part.substr(name.size() + 1);
  // LONGFILENAME becomes LONGFILE.NAM, but LONGFILENAME.TXT leaves NAME.TXT as the extension, and
  // its dot fails the check below.
  if (name.size() > 8) {
    // The characters past the eighth become the front of the extension.
    extension = name.substr(8) + (name.size() < part.size() ? "." + extension : "");
    name.resize(8);
  }
  if (extension.find('.') != std::string::npos) return fail(FailureKind::BadFileName);
  if (extension.size() > 3) extension.resize(3);
  // A trailing dot is dropped here: "A." comes out as "A".
  if (!extension.empty()) name += "." + extension;
  return name;
}

}  // namespace

bool isForbiddenInDosName(char c) noexcept {
  return static_cast<unsigned char>(c) < 0x20 || ForbiddenCharacters.find(c) != std::string_view::npos;
}

bool isDeviceName(std::string_view part, DeviceNames names) noexcept {
  std::string_view base = part.substr(0, part.find('.'));
  while (base.ends_with(' ')) base.remove_suffix(1);
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
  const bool port = base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT"));
  if (port && base[3] >= '1' && base[3] <= '9') return true;
  if (names == DeviceNames::Dos) return false;
  return (port && base[3] == '\xFD') || base == "CONIN$" || base == "CONOUT$" || base == "CLOCK$";
}

Result<std::string> completeDosName(std::string_view name) {
  if (name.empty()) return fail(FailureKind::BadFileNameOrNumber);

  char drive = 'C';
  if (name.size() >= 2 && name[1] == ':') {
    drive = upperAscii(name[0]);
    if (drive < 'A' || drive > 'Z') return fail(FailureKind::BadFileName);
    name.remove_prefix(2);
  }
  for (char c : name) {
    if (isForbiddenInDosName(c)) return fail(FailureKind::BadFileName);
  }

  // Every drive's current directory is its root, so every path starts there.
  std::vector<std::string> parts;
  std::size_t begin = 0;
  // The bound is inclusive so that an empty name, as left by "C:", still ends as the bare root;
  // begin then passes the size and stops the loop.
  while (begin <= name.size()) {
    std::size_t end = begin;
    while (end < name.size() && !isSeparator(name[end])) ++end;
    std::string part;
    for (char c : name.substr(begin, end - begin)) part += upperAscii(c);
    begin = end + 1;

    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    auto shortened = shortPart(part);
    if (!shortened) return std::unexpected(shortened.error());
    // Tested after shortening, since the cut can bring out a device: CON, five blanks and X
    // becomes CON with blanks and the extension X.
    if (isDeviceName(*shortened, HostDeviceNames)) return fail(FailureKind::BadFileName);
    parts.push_back(std::move(*shortened));
  }

  std::string complete{drive, ':', '\\'};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i != 0) complete += '\\';
    complete += parts[i];
  }
  // The folded form is measured, so a longer spelling that shrinks through ".." can still pass.
  if (complete.size() > MaxDosNameLength) return fail(FailureKind::BadFileName);
  return complete;
}

}  // namespace horalux
