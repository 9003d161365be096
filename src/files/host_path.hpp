#pragma once
// A host path as the operator gave it on the command line (--html FILE): its bytes as they stand
// on a POSIX host, UTF-8 on Windows (the arguments are read in UTF-16 and handed on in UTF-8,
// run/win32_run_host.hpp). A std::string would become a Windows path through the ANSI code page,
// which would turn "päge.html" into "pÃ¤ge.html"; char8_t text is UTF-8 on every host.
#include <filesystem>
#include <string>
#include <string_view>

namespace horalux {

[[nodiscard]] inline std::filesystem::path hostPathOf(std::string_view given) {
  std::u8string text(given.size(), u8'\0');
  for (std::size_t i = 0; i < given.size(); ++i) text[i] = static_cast<char8_t>(given[i]);
  return std::filesystem::path(text);
}

}  // namespace horalux
