#pragma once
// What must hold for any input at all: each check runs one input through a part of the program
// and gives an empty text when everything held, otherwise what went wrong. The fuzz targets call
// them with generated inputs; faults_tests replays the seed corpora and every input that once
// found a fault.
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

// completeDosName on any name, and the drive mapping of every name it accepts: a complete name
// that is its own complete form, and host paths that stay below the drive root.
[[nodiscard]] std::string checkDosName(std::string_view bytes);

struct Target {
  const char* name;
  std::string (*check)(std::string_view);
};

// The targets by the names of their fuzz programs and corpus folders.
[[nodiscard]] std::span<const Target> targets();

// Inputs may hold runs written short: 0xFE, a count n and a byte c stand for n * 300 bytes c,
// so that generated inputs reach lines longer than the reader's block and the text limit.
[[nodiscard]] std::string expandRuns(std::string_view bytes);

}  // namespace horalux::fuzzing
