/*
 * Makes a log by first drawing all its lines from lists of pieces and then joining them with line
 * ends, which in noisy rounds are sometimes odd ones. Both steps draw from the caller's generator,
 * so changing a list or the order of draws changes the logs that follow as well.
 */
#include "support/random_log.hpp"

#include <vector>

#include "files/text_reader.hpp"

namespace horalux::testing {

namespace {

std::string generatedLine(std::mt19937& random) {
  static const std::vector<std::string> pieces = {
      "led at ", "led at", "ed at ", "d ", "led  at ", "l", "e",  "d", " ",    "at", "-",  "---",    "x",    "0",
      "7",       "9:",     "24",     "-1", "1.5",      "%", "&H", "E", "1E39", ",",  "\t", "CALLER", "\xB0",
  };
  std::string line;
  // Four of the six cases start empty and consist of pieces alone.
  switch (random() % 6) {
    case 0: {  // a caller line with a number text of some kind
      line = "CALLER";
      static const std::vector<std::string> numbers = {"",          " ",          "  ",    "  12",   "  4711", "  0",
                                                       "  -3",      "  1.5%",     "  12%", "  &H1F", "  1E39", "  1e",
                                                       "  9999999", "  16777217", "  4 2", "xx57"};
      line += numbers[random() % numbers.size()];
      break;
    }
    case 1:  // a separator, or something like one
      // Two blanks and three dashes fill columns 3 to 5 and make a separator; three blanks always
      // miss.
      line = std::string(random() % 4, ' ') + std::string(1 + random() % 4, '-');
      break;
    default: break;
  }
  const std::size_t count = random() % 14;
  for (std::size_t i = 0; i < count; ++i) line += pieces[random() % pieces.size()];
  return line;
}

}  // namespace

std::string randomLog(std::mt19937& random, int round) {
  std::vector<std::string> lines;
  const int count = 1 + static_cast<int>(random() % 120);
  for (int i = 0; i < count; ++i) lines.push_back(generatedLine(random));

  const bool noisy = round % 3 == 0;
  std::string bytes = "Header of a generated log, round " + std::to_string(round) + "\r\n";
  for (const auto& line : lines) {
    bytes += line;
    // In a quiet round 99 matches no case and nothing is drawn. The explicit length 3 keeps the
    // text from ending at its NUL.
    const auto roll = noisy ? random() % 40 : 99;
    bytes += roll == 0 ? "\r" : roll == 1 ? "\n\r\n" : roll == 2 ? std::string("\0\r\n", 3) : "\r\n";
    // A marker across the end of what a long line keeps.
    if (noisy && random() % 200 == 0)
      bytes += std::string(TextReader::MaxKept - 12 + random() % 16, 'x') + "led at 12\r\n";
  }
  return bytes;
}

}  // namespace horalux::testing
