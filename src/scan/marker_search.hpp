#pragma once
// Searches over a stretch of whole lines for the only places where the record rules can act, so
// that the lines between them need no visit. Each gives the first such place in [from, end), or
// end; neither reads a byte outside [from, end).
namespace horalux::scan_rules {

// The "CA" that a caller line begins with (whether it begins a line is left to the caller), or a
// whole "led at ".
[[nodiscard]] const char* findCallerOrCallTime(const char* from, const char* end) noexcept;

// A whole "---".
[[nodiscard]] const char* findSeparatorMarker(const char* from, const char* end) noexcept;

}  // namespace horalux::scan_rules
