#pragma once
// The lines a reader gives, through the record rules: the loop shared by the scan in order and by
// each worker's piece. Inline, with the fast path and the hook's step, so that they run inside it.
#include <cstdint>
#include <string_view>

#include "failure/run_failure.hpp"
#include "files/line_span.hpp"
#include "files/text_reader.hpp"
#include "scan/progress_hook.hpp"
#include "scan/record_rules.hpp"
#include "scan/span_walk.hpp"

namespace horalux::scan_rules {

// Every line that reader gives, its offsets base bytes into the log, by the fast path where it
// can: stretches of whole lines in the reader's block; the lines across blocks, with a NUL, or at
// the data's end one at a time.
template <ProgressHook Hook>
[[nodiscard]] Result<void> scanLines(TextReader& reader, std::uint64_t base, RecordScan<Hook>& scan, Hook& progress) {
  return reader.forEachSpan(
      [&](const LineSpan& span) {
        scan.placeBytes(span.begin(), base + reader.offsetOf(span.begin()));
        walkSpan(span, scan);
        callAboutToRead(progress);  // the reader refills after a stretch: once a block, no line's cost
      },
      [&](std::string_view line, std::uint64_t offset) { scan.examineLine(line, base + offset); });
}

}  // namespace horalux::scan_rules
