#include "bulletin/write_html_page.hpp"

#include "bulletin/html_page.hpp"
#include "files/file_target.hpp"
#include "files/text_writer.hpp"

#include <utility>

namespace horalux {

Result<void> writeHtmlPage(const std::filesystem::path& file, std::string_view boardName, const HourlyTally& tally,
                           const ChartScale& scale, const ClockReading& made, ReplacementCheck mayReplace) {
  const auto page = htmlPage(boardName, tally, scale, made);
  if (!page) return std::unexpected(page.error());
  // The writer first removes stale temporary files of killed runs from the page's directory.
  auto writer = TextWriter::open(file, std::move(mayReplace));
  if (!writer) return std::unexpected(writer.error());
  // A writer left unfinished removes its temporary file.
  if (auto written = (*writer)->writeText(*page); !written) return written;
  return (*writer)->finish();
}

Result<void> checkHtmlPage(const std::filesystem::path& file, std::string_view boardName, const HourlyTally& tally,
                           const ChartScale& scale, const ClockReading& made, const ReplacementCheck& mayReplace) {
  if (const auto page = htmlPage(boardName, tally, scale, made); !page) return std::unexpected(page.error());
  return checkReplacement(file, mayReplace);
}

}  // namespace horalux
