/*
 * Builds caller log text from the test's random generator. shapedLog writes a header, then for
 * each record a caller line, a body from boardRecord or detailRecord, and a separator, all
 * appended to one string. Noise goes in only once a record is whole, so it can split any of that
 * record's lines.
 */
#include "support/shaped_log.hpp"

#include <vector>

#include "files/text_reader.hpp"

namespace horalux::testing {

namespace {

// The remainders keep the last two digits: 7 gives "07", 123 would give "23".
std::string twoDigits(std::mt19937::result_type n) {
  return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

std::string clockText(std::mt19937& random) {
  return twoDigits(random() % 24) + ":" + twoDigits(random() % 60) + ":" + twoDigits(random() % 60);
}

void boardRecord(std::string& out, std::mt19937& random) {
  out += "  Name    : Tamsin Rookwood        From : Lantern Bay\r\n";
  // About one record in 60 ends here with no call line; shapedLog still adds its separator.
  if (random() % 60 == 0) {
    out += "  ** Carrier lost before logon completed **\r\n";
    return;
  }
  out += "  Baud    : 14400  Node " + std::to_string(1 + random() % 4) + "\r\n";
  out += "    Connection called at " + clockText(random) + " on 03-04-91\r\n";
  // "dialled at " holds "led at " just as "called at " does, so this line carries the marker too.
  if (random() % 30 == 0) out += "    Callback dialled at " + clockText(random) + "\r\n";
  out += "  Time on : " + std::to_string(2 + random() % 58) + " min   Files down : 3\r\n";
}

void detailRecord(std::string& out, std::mt19937& random) {
  static const std::vector<std::string> labels = {"  User     : Abel Crowley", "  Location : Owlsbury",
                                                  "  Modem    : 9600 bps, node 2",
                                                  "  Activity : Played the trivia door"};
  for (std::mt19937::result_type i = 0, details = 2 + random() % 3; i < details; ++i) {
    std::string line = labels[random() % labels.size()] + " ";
    // Cuts as well as pads: the Activity label with its blank is 36 characters, so length 30 drops
    // six and length 50 adds 14 dots.
    line.resize(30 + random() % 21, '.');
    out += line + "\r\n";
  }
  // "led at " from column 16 to 40: "called" begins three characters earlier.
  out += std::string(2, ' ') + std::string(10 + random() % 25, '.') + "called at " + clockText(random) + "\r\n";
}

}  // namespace

std::string shapedLog(std::mt19937& random, std::size_t records, LogShape shape, bool noisy) {
  // The NUL is built by count, since the literal "\0" would give an empty string.
  static const std::vector<std::string> noise = {"\r", "\n", "\n\r", std::string(1, '\0'), "\r\r\n", "\x1a"};
  std::string out = "=== Board opened                    00:00:12 on 03-04-91\r\n";
  for (std::size_t i = 0; i < records; ++i) {
    const std::size_t recordStart = out.size();
    out += "CALLER  " + std::to_string(1000 + i) + "\r\n";
    if (shape == LogShape::Board) {
      boardRecord(out, random);
    } else {
      detailRecord(out, random);
    }
    out += "  --------------------------------\r\n";
    if (!noisy) continue;
    if (random() % 40 == 0) {
      std::size_t pick = random() % noise.size();
      // A drawn 1Ah is kept once in 50 and otherwise becomes a lone CR, as it would end the data
      // early.
      if (noise[pick] == "\x1a" && random() % 50 != 0) pick = 0;
      // The offset stays below the record's length, so the noise lands before its final LF at the
      // latest.
      out.insert(recordStart + random() % (out.size() - recordStart), noise[pick]);
    }
    // With MaxKept - 12 filler characters the nine of "led at 12" fit; with MaxKept - 8 the last
    // digit falls outside.
    if (random() % 500 == 0) {
      // The marker across the end of what the reader keeps of a line.
      out += std::string(TextReader::MaxKept - 12 + random() % 16, 'x') + "led at 12\r\n";
    }
  }
  return out;
}

}  // namespace horalux::testing
