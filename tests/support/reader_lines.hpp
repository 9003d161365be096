#pragma once
// Every further line of a reader, one at a time, through its stretches of lines: how the tests
// and the benchmarks hold the stretches to the plain reading of lines.
#include <string_view>

#include "files/line_span.hpp"
#include "files/text_reader.hpp"

namespace horalux::testing {

template <class Visit>
[[nodiscard]] Result<void> forEachLine(TextReader& reader, Visit&& visit) {
  return reader.forEachSpan(
      [&](const LineSpan& span) {
        for (const char* start = span.begin(); start < span.end();) {
          const char* const cr = span.lineEnd(start, start);
          visit(LineSpan::keptLine(start, cr));
          start = LineSpan::nextLine(cr);
        }
      },
      visit);
}

}  // namespace horalux::testing
