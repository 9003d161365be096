/*
 * Binds the span walk's three searches to one shared road.
 */
#include "scan/span_walk.hpp"

namespace horalux::scan_rules::span_walk {

namespace {

// Must stay above the finders: initialisation runs in order of definition, and they read it.
const VectorRoad Road = fastestVectorRoad();

}  // namespace

const PatternFinder findCallerOrCallTime = patternFinder<"CA", "l?d?a">(Road);
const PatternFinder findSeparatorMarker = patternFinder<"---">(Road);
const PatternFinder findCr = patternFinder<"\r">(Road);

}  // namespace horalux::scan_rules::span_walk
