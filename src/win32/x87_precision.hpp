#pragma once
// Windows starts each thread with the x87 unit rounding to 53 bits; the program's long double
// arithmetic needs the 64-bit significand it has on Linux.
namespace horalux {

// Sets the x87 precision control of the calling thread to 64 bits. Each thread that does long
// double arithmetic calls it first.
void useExtendedPrecision() noexcept;

}  // namespace horalux
