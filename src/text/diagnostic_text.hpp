#pragma once
// The form in which a diagnostic shows a text that came from outside the program (an argument, a
// setting, a DOS name, a text of the log): UTF-8 that cannot drive a terminal. A byte that would
// be a control (C0, DEL, C1) or that is no part of valid UTF-8 is written as \xHH, two upper-case
// hex digits, so no diagnostic can move the cursor, set a title or clear the screen.
#include <string>
#include <string_view>

namespace horalux {

// Code page 437 bytes (the settings, DOS names, the log's texts): 20h-7Eh as they are, 80h-FFh as
// their glyph in UTF-8, 00h-1Fh and 7Fh as \xHH.
[[nodiscard]] std::string diagnosticTextOfCp437(std::string_view cp437);

// Bytes the host gave (an argument, a host path): valid UTF-8 is kept but for the controls it
// encodes (C0, DEL, and C1 as C2 80-C2 9F), whose bytes are written as \xHH, as is every byte
// of invalid UTF-8 (a stray continuation byte, an overlong form, a surrogate, a code above
// 10FFFFh, a sequence cut short).
[[nodiscard]] std::string diagnosticTextOfHost(std::string_view bytes);

}  // namespace horalux
