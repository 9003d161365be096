#include "win32/x87_precision.hpp"

namespace horalux {

void useExtendedPrecision() noexcept {
#if defined(__x86_64__) || defined(__i386__)
  // Bits 8 and 9 of the control word: 11 is a 64-bit significand.
  unsigned short control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  control = static_cast<unsigned short>(control | 0x0300U);
  __asm__ volatile("fldcw %0" : : "m"(control));
#endif
}

}  // namespace horalux
