#pragma once
// A bulletin's code page 437 bytes for a UTF-8 host, as the dry run prints them.
#include <string>
#include <string_view>

namespace horalux {

// Each byte as its code page 437 character in UTF-8, except the controls the bulletins use, CR,
// LF, FF and ESC, which stay as they are (so the coloured bulletin's ANSI codes still act).
[[nodiscard]] std::string bulletinPreview(std::string_view bulletin);

}  // namespace horalux
