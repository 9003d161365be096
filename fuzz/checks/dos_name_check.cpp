/*
 * Puts one name through completeDosName and holds the result to the name rules: a drive and root
 * in front, parts of at most 8 and 3 characters, no device names, and a form that completes to
 * itself. The name is then mapped for reading and for writing on a small drive made on the host,
 * and both paths must stay below its root. That drive is built when a name first gets so far, and
 * later inputs of the process share it.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "checks/checks.hpp"
#include "files/dos_drive.hpp"
#include "files/dos_name.hpp"

namespace horalux::fuzzing {

namespace fs = std::filesystem;

namespace {

// The backslash is left out because it separates the parts; the colon is in, so the search must
// begin behind the drive's own.
constexpr std::string_view Forbidden = "\"+,;<=>[]|*?:/";

// A small drive C: with names in several cases, made once per process and removed at its end.
class DriveTree {
 public:
  DriveTree() {
    std::string pattern = (fs::temp_directory_path() / "horalux-fuzz-drive-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    // Resolves links in the temporary folder's own path; otherwise the resolved paths in
    // checkDosName might not begin with this root.
    root_ = fs::canonical(pattern);
    for (const char* directory : {"SF/WORK", "SF/DISPLAY", "sf/work", "Sf/Display", "a/b/c", "ABCDEFGH.IJK/x"}) {
      fs::create_directories(root_ / directory);
    }
    for (const char* file : {"SF/WORK/CALLERS.LOG", "sf/work/horalux.cfg", "a/b/c/d.txt", "LONGNAME.TXT", "readme"}) {
      std::ofstream(root_ / file) << "x";
    }
  }
  ~DriveTree() {
    // Given an error code, remove_all reports a file system failure there instead of throwing it
    // out of the destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  [[nodiscard]] const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

const DriveTree& driveTree() {
  static const DriveTree tree;
  return tree;
}

// Compares the paths as text and follows no links. With root /t/r, /t/r/a gives a and is inside,
// /t/x gives ../x and is not; a relative path against an absolute root gives an empty result and
// counts as outside.
bool inside(const fs::path& path, const fs::path& root) {
  const fs::path relative = path.lexically_normal().lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

std::string checkPart(std::string_view part) {
  if (part.empty()) return "an empty part";
  if (part == "." || part == "..") return "a part \".\" or \"..\"";
  if (part.front() == '.') return "a part that begins with a dot";
  const std::size_t dot = part.find('.');
  const std::string_view name = part.substr(0, dot);
  if (name.size() > 8) return "a name part longer than 8";
  // The extension is already off and trailing blanks go too, so "CON  .TXT" is caught as CON.
  std::string_view device = name;
  while (device.ends_with(' ')) device.remove_suffix(1);
  for (const char* opened : {"CON", "PRN", "AUX", "NUL"}) {
    if (device == opened) return "a device name kept";
  }
  if (device.size() == 4 && (device.starts_with("COM") || device.starts_with("LPT")) && device[3] >= '1' &&
      device[3] <= '9') {
    return "a device name kept";
  }
  if (dot != std::string_view::npos) {
    const std::string_view extension = part.substr(dot + 1);
    if (extension.empty()) return "a dot without an extension";
    if (extension.size() > 3) return "an extension longer than 3";
    if (extension.find('.') != std::string_view::npos) return "two dots in a part";
  }
  return {};
}

}  // namespace

std::string checkDosName(std::string_view name) {
  const auto complete = completeDosName(name);
  if (!complete) {
    // A refusal is no fault in itself, only one of the wrong kind: the empty name alone may give
    // BadFileNameOrNumber.
    const FailureKind kind = complete.error().kind;
    if (kind == FailureKind::BadFileNameOrNumber) return name.empty() ? "" : "\"Bad file name or number\" for a name";
    if (kind != FailureKind::BadFileName) return "a failure the name rules do not give";
    return {};
  }
  if (name.empty()) return "the empty name was accepted";
  const std::string& s = *complete;
  if (s.size() > MaxDosNameLength) return "a complete name longer than 129";
  if (s.size() < 3 || s[0] < 'A' || s[0] > 'Z' || s[1] != ':' || s[2] != '\\') return "no drive and root in front";
  if (!(name.size() >= 2 && name[1] == ':') && s[0] != 'C') return "a name without drive not on C:";
  for (std::size_t i = 2; i < s.size(); ++i) {
    // Unsigned, as a byte from 0x80 up could be negative as a char and pass for a control
    // character.
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || Forbidden.find(static_cast<char>(c)) != std::string_view::npos) return "a forbidden character kept";
    if (c >= 'a' && c <= 'z') return "a lower-case letter kept";
  }
  if (s.size() > 3) {
    std::string_view rest = std::string_view(s).substr(3);
    for (;;) {
      const std::size_t separator = rest.find('\\');
      // C:\A\B.TXT gives A, then B.TXT. A backslash at the end leaves an empty part, which
      // checkPart reports.
      if (auto wrong = checkPart(rest.substr(0, separator)); !wrong.empty()) return wrong + " in " + s;
      if (separator == std::string_view::npos) break;
      rest.remove_prefix(separator + 1);
    }
  }
  if (const auto again = completeDosName(s); !again || *again != s) return "the complete form is not its own";

  // Mapped onto the host, a name stays below the drive root.
  const DriveTree& tree = driveTree();
  const DosDrive drive(tree.root());
  const auto reading = drive.hostPathForReading(s);
  const auto writing = drive.hostPathForWriting(s);
  if (s[0] != 'C') {
    if (reading || reading.error().kind != FailureKind::PathNotFound || writing ||
        writing.error().kind != FailureKind::PathNotFound) {
      return "a name on another drive than C: was not \"Path not found\"";
    }
    return {};
  }
  for (const auto* mapped : {&reading, &writing}) {
    if (!*mapped) {
      const FailureKind kind = mapped->error().kind;
      if (kind != FailureKind::PathNotFound && kind != FailureKind::FileNotFound) {
        return "a mapping failed with " + std::string(mapped->error().message());
      }
      continue;
    }
    const fs::path& path = **mapped;
    if (path != tree.root() && !inside(path, tree.root())) return s + " maps outside the root: " + path.string();
    std::error_code error;
    // Follows links in the part of the path that exists, so a file still to be written can be
    // tested as well.
    const fs::path resolved = fs::weakly_canonical(path, error);
    if (!error && resolved != tree.root() && !inside(resolved, tree.root())) {
      return s + " resolves outside the root: " + resolved.string();
    }
  }
  if (reading && !fs::exists(*reading)) return s + " read from a path that does not exist";
  // The file itself may be new; only its directory has to be there.
  if (writing && !fs::is_directory(writing->parent_path())) return s + " written into no directory";
  if (reading && writing && *reading != *writing) return s + " reads and writes different files";
  return {};
}

}  // namespace horalux::fuzzing
