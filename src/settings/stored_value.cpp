#include <memory>

#include "files/memory_source.hpp"
#include "files/text_reader.hpp"
#include "files/text_writer.hpp"
#include "settings/settings.hpp"

namespace horalux {

namespace {

// Whether a line of the settings file holding text reads back as exactly value, and as nothing
// more: the file's own reader over the line as the writer ends it.
bool readsBackAs(std::string_view text, std::string_view value) {
  std::string line(text);
  line += TextWriter::LineEnd;
  TextReader reader(std::make_unique<MemorySource>(std::move(line)));
  const auto field = reader.readField();
  if (!field || *field != value) return false;
  const auto rest = reader.readField();
  return !rest && rest.error().kind == FailureKind::InputPastEndOfFile;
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

}  // namespace horalux
