#include <memory>

#include "files/memory_source.hpp"
#include "files/text_reader.hpp"
#include "files/text_writer.hpp"
#include "settings/settings.hpp"

namespace horalux {

namespace {

// Whether a line of the settings file holding text reads back as value: the file's own reader
// over the line as the writer ends it. (A field that gives the whole value has taken its line.)
bool readsBackAs(std::string_view text, std::string_view value) {
  std::string line(text);
  line += TextWriter::LineEnd;
  TextReader reader(std::make_unique<MemorySource>(std::move(line)));
  return reader.readField() == value;
}

}  // namespace

std::optional<std::string> storedValue(std::string_view value) {
  if (readsBackAs(value, value)) return std::string(value);
  std::string quoted = "\"";
  quoted += value;
  quoted += '"';
  if (readsBackAs(quoted, value)) return quoted;
  return std::nullopt;
}

bool canBeStored(std::string_view value) { return storedValue(value).has_value(); }

std::optional<std::string> whyNotStorable(std::string_view value) {
  if (canBeStored(value)) return std::nullopt;
  // The reader drops a NUL and ends the data at a 1Ah, in plain values and quoted ones alike.
  if (value.find('\0') != std::string_view::npos) return "a NUL byte, which the settings file cannot hold";
  if (value.find('\x1A') != std::string_view::npos) return "a 1Ah byte, which would end the settings file's data";
  return "the settings file would not read it back as typed, plainly or in double quotes";
}

}  // namespace horalux
