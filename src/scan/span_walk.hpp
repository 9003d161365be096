#pragma once
// The scan's fast road, over a stretch of whole lines of the reader's block.
#include "files/line_span.hpp"
#include "scan/record_rules.hpp"

namespace horalux::scan_rules {

// Every line of the stretch, exactly as RecordScan::examineLine would take them one by one.
void walkSpan(const LineSpan& span, RecordScan& scan) noexcept;

}  // namespace horalux::scan_rules
