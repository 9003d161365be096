/*
 * Builds UTF-8 text byte by byte, letting four controls through unmapped.
 */
#include "run/bulletin_preview.hpp"

#include "text/cp437.hpp"

namespace horalux {

std::string bulletinPreview(std::string_view bulletin) {
  std::string text;
  text.reserve(bulletin.size() * 2);
  for (const char byte : bulletin) {
    if (byte == '\r' || byte == '\n' || byte == '\f' || byte == '\x1b') {
      text += byte;
    } else {
      // The cast keeps bytes from 80h up from turning negative.
      text += cp437GlyphUtf8(static_cast<unsigned char>(byte));
    }
  }
  return text;
}

}  // namespace horalux
