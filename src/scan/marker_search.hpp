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

// The same searches at a chosen width, so that each can be tested on any processor that has it:
// byte by byte, 16 bytes a step (SSE2) or 32 (AVX2). The two above take the widest there is.
enum class SearchWidth { Bytes, Sixteen, ThirtyTwo };
[[nodiscard]] bool hasSearchWidth(SearchWidth width) noexcept;
[[nodiscard]] const char* findCallerOrCallTime(SearchWidth width, const char* from, const char* end) noexcept;
[[nodiscard]] const char* findSeparatorMarker(SearchWidth width, const char* from, const char* end) noexcept;

}  // namespace horalux::scan_rules
