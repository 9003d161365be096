#pragma once
// What must hold for any input at all: each check runs one input through a part of the program
// and gives an empty text when everything held, otherwise what went wrong. The fuzz targets call
// them with generated inputs; faults_tests replays the seed corpora and every input that once
// found a fault.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace horalux::fuzzing {

// textValue on any bytes: a finite value or "Overflow" / "Type mismatch"; leading blanks, a
// sign and anything after the 255 examined bytes behave as the number rules say.
[[nodiscard]] std::string checkTextValue(std::string_view bytes);

// readField and readLine, mixed as the input's first bytes choose, on bytes that arrive in
// chunks of any size, against a plain byte-at-a-time model; a planted read error may only cut
// the sequence short, never change what was delivered before it.
[[nodiscard]] std::string checkReader(std::string_view bytes);

// A whole log, read in chunks as its first byte chooses, through the scan (against a model of the
// record rules), the chart scaling and both bulletin layouts, with the shape of both files checked.
[[nodiscard]] std::string checkBulletins(std::string_view bytes);

// A whole log scanned in pieces on workers, at piece sizes and numbers of workers its first bytes
// choose, against the same log scanned by one thread: every count, caller, warning and 1Ah alike.
[[nodiscard]] std::string checkScanPieces(std::string_view bytes);

// completeDosName on any name, and the drive mapping of every name it accepts: a complete name
// that is its own complete form, and host paths that stay below the drive root.
[[nodiscard]] std::string checkDosName(std::string_view bytes);

struct Target {
  const char* name;
  std::string (*check)(std::string_view);
};

// The targets by the names of their fuzz programs and corpus folders.
[[nodiscard]] std::span<const Target> targets();

// Inputs may hold runs written short: 0xFE, a count n and a byte c expand to n * 300 bytes c.
// Together the runs of one input take at most room bytes (a run beyond it is cut short, the
// input's other bytes are all kept), so that most inputs stay a few KiB long and quick to check.
[[nodiscard]] std::string expandRuns(std::string_view bytes, std::size_t room);

// The room for runs that an input's room byte asks for: a few KiB for most values; one value in
// sixteen makes room for lines past the text limit and whole reads past the reader's block, which
// cost a millisecond or more to check. Reads in chunks cross the block's end in any input.
[[nodiscard]] std::size_t runRoom(unsigned char roomByte);

// Reads of at most chunk bytes (0: as many as the reader asks for), widened so that a log of size
// bytes takes about 1024 reads at most: a long log read a byte at a time would take all the time.
[[nodiscard]] std::size_t boundedChunk(std::size_t chunk, std::size_t size);

}  // namespace horalux::fuzzing
