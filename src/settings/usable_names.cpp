// Whether a run can use a name of the settings at all, found from the name alone, with the reason
// a sysop can act on. The DOS name rules themselves are completeDosName's; these only say why.
#include <string>

#include "files/dos_name.hpp"
#include "settings/settings.hpp"
#include "text/ascii.hpp"
#include "text/hex_text.hpp"

namespace horalux {

namespace {

// A character that no part of a DOS name may hold, said as such.
std::optional<std::string> forbiddenCharacter(std::string_view name) {
  for (const char c : name) {
    if (!isForbiddenInDosName(c)) continue;
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) {
      return "a DOS name cannot hold the control character " + hexText(byte, 2) + "h";
    }
    return std::string("a DOS name cannot hold \"") + c + '"';
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> bulletinNameFault(std::string_view name) {
  std::string file = "\\";
  file += name;
  file += ".BBS";
  if (completeDosName(file)) return std::nullopt;

  if (name.empty()) return "the bulletins would be named .BBS and .CLR, with no name before the dot";
  if (auto forbidden = forbiddenCharacter(name)) return forbidden;
  // The last part is the file's own name: the parts before it are directories below the display
  // directory.
  const auto separator = name.find_last_of("\\/");
  const std::string_view last = separator == std::string_view::npos ? name : name.substr(separator + 1);
  if (last.find('.') != std::string_view::npos) return "the name may hold no dot: .BBS and .CLR are added to it";
  if (last.size() > 8) return "a DOS file name has 8 characters at most before its extension";
  return "with .BBS and .CLR after it, it makes no DOS file name";
}

std::optional<std::string> directoryFault(std::string_view directory, std::string_view fileInIt) {
  std::string inIt(directory);
  inIt += '\\';
  inIt += fileInIt;
  const auto complete = completeDosName(inIt);
  const bool drive = directory.size() >= 2 && directory[1] == ':';
  if (complete) {
    if (complete->front() == 'C') return std::nullopt;
    return "there is no drive but C:";
  }
  if (drive && upperAscii(directory[0]) != 'C') return "there is no drive but C:";
  if (auto forbidden = forbiddenCharacter(drive ? directory.substr(2) : directory)) return forbidden;
  if (!completeDosName(std::string(directory) + '\\')) {
    return "a part of it is no DOS name (a dot at its start, or two dots)";
  }
  return "with \\" + std::string(fileInIt) + " after it, its complete DOS name would be longer than " +
         std::to_string(MaxDosNameLength) + " characters";
}

}  // namespace horalux
