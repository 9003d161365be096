// The scan in pieces on workers against the scan on one thread, on any log, at small piece sizes.
#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "checks/checks.hpp"
#include "files/text_reader.hpp"
#include "scan/scan_caller_log.hpp"
#include "scan/scan_pieces.hpp"
#include "support/fixed_clock.hpp"
#include "support/memory_source.hpp"

namespace horalux::fuzzing {

namespace {

struct LastNumber {
  void callerNumber(Real caller) { last = std::bit_cast<std::uint32_t>(caller); }
  void scanEnded() {}
  std::uint32_t last = 0;
};

// Everything the bulletins and the warnings take from a scan, as one text.
std::string described(const Result<HourlyTally>& tally, const TextReader& reader, const LastNumber& progress) {
  if (!tally) return "failed " + std::to_string(static_cast<int>(tally.error().kind));
  std::string text;
  for (const Real calls : tally->callsByHour) text += std::to_string(std::bit_cast<std::uint32_t>(calls)) + ' ';
  text += "first " + std::to_string(std::bit_cast<std::uint32_t>(tally->firstCaller));
  text += " last " + std::to_string(std::bit_cast<std::uint32_t>(tally->lastCaller));
  text += " dropped " + std::to_string(tally->droppedCallerNumbers) + ' ' + std::to_string(tally->droppedHours);
  text += " no digit " + std::to_string(tally->noDigitCallerNumbers) + ' ' + std::to_string(tally->noDigitHours);
  text += " lines " + std::to_string(tally->firstNoDigitCallerLine) + ' ' + std::to_string(tally->firstNoDigitHourLine);
  text += " mark " + (reader.endMarkOffset() ? std::to_string(*reader.endMarkOffset()) : std::string("-"));
  text += " shown " + std::to_string(progress.last);
  return text;
}

std::string scanned(const std::string& log, const ScanPlan& plan) {
  TextReader reader(std::make_unique<MemoryByteSource>(log));
  const testing::FixedClock clock;
  LastNumber progress;
  const auto tally = scanCallerLog(reader, clock, progress, plan);
  return described(tally, reader, progress);
}

}  // namespace

std::string checkScanPieces(std::string_view bytes) {
  if (bytes.size() < 3) return {};
  // The first byte chooses the piece size (1 to 64 bytes), the second the workers (1 to 4), the
  // third the room for runs.
  const std::size_t pieceSize = (static_cast<unsigned char>(bytes[0]) & 63U) + 1;
  const unsigned workers = (static_cast<unsigned char>(bytes[1]) & 3U) + 1;
  const std::string log = expandRuns(bytes.substr(3), runRoom(static_cast<unsigned char>(bytes[2])));
  const std::string one = scanned(log, {.pieceSize = pieceSize, .workers = 1, .sequentialBelow = UINT64_MAX});
  const std::string pieces = scanned(log, {.pieceSize = pieceSize, .workers = workers, .sequentialBelow = 0});
  if (one == pieces) return {};
  return "pieces of " + std::to_string(pieceSize) + " bytes on " + std::to_string(workers) + " workers gave\n  " +
         pieces + "\none thread gave\n  " + one;
}

}  // namespace horalux::fuzzing
