#pragma once
// The character classes of the rules, ASCII only: 0 to 9 are the digits, a to z alone change
// case; bytes of 80h and above are neither.
namespace horalux {

constexpr bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }
constexpr char upperAscii(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace horalux
