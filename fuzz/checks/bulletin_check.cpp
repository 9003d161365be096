/*
 * Runs one fuzz input as a whole caller log through the scan, the chart scaling, both bulletin
 * layouts and the web page, and gives the first disagreement as a text. The leading one or two
 * bytes set how the log is made and read; the rest is the log. The tally is held against a model
 * of the record rules, the scale against shares worked out from the model's counts, and the
 * bulletins against a second layout built here. The order matters, since later stages take the
 * tally and the scale that earlier ones have checked.
 */
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bulletin/bulletin_text.hpp"
#include "bulletin/chart_scale.hpp"
#include "bulletin/html_page.hpp"
#include "checks/checks.hpp"
#include "files/text_reader.hpp"
#include "scan/scan_caller_log.hpp"
#include "support/fixed_clock.hpp"
#include "support/memory_source.hpp"
#include "support/record_model.hpp"
#include "text/number.hpp"
#include "text/number_text.hpp"
#include "text/text_value.hpp"

namespace horalux::fuzzing {

namespace {

using testing::FixedClock;
using testing::ModelScan;
using testing::modelScan;

// The hook handed to scanCallerLog: it keeps the numbers in the order heard, so that
// checkBulletins can compare them one by one with the model's.
class RecordingProgress final {
 public:
  void callerNumber(Real caller) { heard.push_back(std::bit_cast<std::uint32_t>(caller)); }
  void scanEnded() {}
  std::vector<std::uint32_t> heard;  // bit patterns, so that -0 and NaNs compare as they are
};

std::string centred(const std::string& text) {
  // An odd blank is dropped: 31 characters get (80 - 31) / 2 = 24 blanks. The test for 80 is
  // needed because the unsigned difference would wrap round for a longer text.
  return std::string(text.size() >= 80 ? 0 : (80 - text.size()) / 2, ' ') + text;
}

void appendRule(std::string& out, const char* left, char open, char close) {
  out += left;
  out += open;
  // 73 is the width between the borders of a chart row: one blank and 24 hours of three
  // characters.
  out.append(73, '\xCD');
  out += close;
}

// A whole number from 0 to 99 in two places, as the two-digit form writes it.
void appendTwoDigits(std::string& out, long n) {
  // 7 gives " 7" and 42 gives "42"; from 100 on the first character would no longer be a digit, so
  // callers keep n below that.
  out += n < 10 ? ' ' : static_cast<char>('0' + n / 10);
  out += static_cast<char>('0' + n % 10);
}

// Both bulletins as the layout lays them out, appended piece by piece: a chart of 15 rows is
// hundreds of pieces, and an allocation for each would make this the slowest part of the check.
std::string expectedBulletin(const HourlyTally& tally, const ChartScale& scale, BulletinForm form) {
  const bool colour = form == BulletinForm::Coloured;
  // In the plain form each sequence becomes empty, so the one run of appends below serves both
  // forms, and they differ only in colour and the closing reset.
  const auto paint = [&](std::string_view sequence) { return colour ? sequence : std::string_view(); };
  const std::string_view cyan = paint("\x1B[0;36;40;1m"), green = paint("\x1B[0;32;40;1m"),
                         yellow = paint("\x1B[0;33;40;1m"), red = paint("\x1B[0;31;40;1m"),
                         axis = paint("\x1B[0;40;37m\x1B[34;40;1m");
  std::string out;
  out.reserve(colour ? 8192 : 2048);
  const auto end = [&] { out += "\r\n"; };

  out += "\x0C";
  end();
  out += cyan;
  out += centred("From : " + tally.logStartDate + " @ " + tally.logStartTime + " : Caller # " +
                 numberText(tally.firstCaller));
  end();
  out += centred(" TO  : " + tally.scanDate + " @ " + tally.scanTime + " : Caller # " + numberText(tally.lastCaller));
  end();
  out += green;
  out += centred("Total Callers : " + numberText(scale.totalCalls));
  end();
  out += yellow;
  appendRule(out, " % ", '\xC9', '\xBB');
  end();
  for (int level = static_cast<int>(scale.chartHeight); level >= 1; --level) {
    out += green;
    appendTwoDigits(out, level);
    out += yellow;
    out += " \xBA ";
    for (int hour = 0; hour < 24; ++hour) {
      out += red;
      // An hour of 6 % is filled on levels 6 to 1; one above the chart's height fills its whole
      // column.
      out += scale.hourPercent[hour] >= static_cast<Real>(level) ? "\xB0\xB0 " : "   ";
    }
    out += yellow;
    out += "\xBA";
    end();
  }
  out += yellow;
  appendRule(out, " % ", '\xCC', '\xB9');
  end();
  out += "HR \xBA";
  out += axis;
  for (int hour = 0; hour < 24; ++hour) {
    out += ' ';
    out += static_cast<char>('0' + hour / 10);
    out += static_cast<char>('0' + hour % 10);
  }
  out += ' ';
  out += yellow;
  out += "\xBA";
  end();
  appendRule(out, "   ", '\xCC', '\xB9');
  end();
  out += " # \xBA ";
  out += green;
  for (int hour = 0; hour < 24; ++hour) {
    const Real c = tally.callsByHour[hour];
    // 99 is still written out, 100 becomes LG; either way the cell keeps its two places.
    if (c > 99) {
      out += "LG";
    } else {
      appendTwoDigits(out, static_cast<long>(c));
    }
    out += ' ';
  }
  out += yellow;
  out += "\xBA";
  end();
  appendRule(out, "   ", '\xC8', '\xBC');
  end();
  if (colour) {
    out += "\x1B[0m";
    end();
  }
  return out;
}

std::string firstDifference(const std::string& got, const std::string& expected) {
  // The four-iterator form stops at the end of the shorter text, so a text cut short is reported
  // at its own length.
  const auto at = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
  const auto offset = static_cast<std::size_t>(at.first - got.begin());
  return "differs at byte " + std::to_string(offset) + " (" + std::to_string(got.size()) + " bytes, " +
         std::to_string(expected.size()) + " expected)";
}

}  // namespace

std::string checkBulletins(std::string_view input) {
  if (input.empty()) return {};
  const auto first = static_cast<unsigned char>(input[0]);
  // Bit 0 expands runs; the next byte then says how far (runRoom).
  const bool expand = (first & 1U) != 0 && input.size() >= 2;
  const std::string log = expand ? expandRuns(input.substr(2), runRoom(static_cast<unsigned char>(input[1])))
                                 : std::string(input.substr(1));
  // The other bits: whole reads, or reads of 1 to 64 bytes that put lines across the buffer.
  const std::size_t chunk = boundedChunk((first >> 1U) < 64U ? 0 : (first >> 1U) - 63U, log.size());

  TextReader reader(std::make_unique<MemoryByteSource>(log, chunk));
  FixedClock clock;
  RecordingProgress progress;
  const auto scanned = scanCallerLog(reader, clock, progress);
  if (!scanned) return "the scan of bytes in memory failed with " + std::string(scanned.error().message());
  const HourlyTally& tally = *scanned;

  // The scan against the record rules.
  const ModelScan modelled = modelScan(log);
  const testing::RecordModel& model = modelled.records;
  const std::size_t separators = model.separators;
  double counted = 0;
  for (int slot = 0; slot < HourSlotCount; ++slot) {
    const Real c = tally.callsByHour[slot];
    // Written as !(c >= 0) so that a NaN fails too.
    if (!(c >= 0) || c != std::floor(c)) return "hour slot " + std::to_string(slot) + " holds " + std::to_string(c);
    if (c != static_cast<Real>(model.calls[slot])) {
      return "hour slot " + std::to_string(slot) + " counted " + std::to_string(c) + ", the rules give " +
             std::to_string(model.calls[slot]);
    }
    counted += c;
  }
  if (counted > static_cast<double>(separators) + 1) {
    return std::to_string(counted) + " calls in a log of " + std::to_string(separators) + " separators";
  }
  if (tally.firstCaller != model.firstCaller || tally.lastCaller != model.lastCaller) {
    return "callers " + numberText(tally.firstCaller) + " .." + numberText(tally.lastCaller) + ", the rules give " +
           numberText(model.firstCaller) + " .." + numberText(model.lastCaller);
  }
  if (tally.logStartTime != modelled.logStartTime || tally.logStartDate != modelled.logStartDate) {
    return "the header texts differ from columns 37 and 49 of the first field";
  }
  // The sizes are compared first because the loop below indexes both lists with the same i.
  if (progress.heard.size() != model.heard.size()) {
    return "the progress hook ran " + std::to_string(progress.heard.size()) + " times, the rules say " +
           std::to_string(model.heard.size());
  }
  for (std::size_t i = 0; i < model.heard.size(); ++i) {
    if (progress.heard[i] != std::bit_cast<std::uint32_t>(model.heard[i])) {
      return "the progress hook heard another number at its call " + std::to_string(i + 1);
    }
  }
  // Both sides must agree: a scan time is there exactly when the model read a header.
  if (modelled.headerRead != !tally.scanTime.empty()) return "the clock was read without a header, or not after one";

  // The scaling.
  const auto scale = scaleChart(tally);
  long total = 0;
  for (int hour = 0; hour < 24; ++hour) total += model.calls[hour];
  // Without calls there is no total to divide by, so scaleChart must refuse, and the check ends
  // here because the layouts need a scale.
  if (total == 0) {
    if (scale || scale.error().kind != FailureKind::Overflow) return "no call counted, yet no \"Overflow\"";
    return {};
  }
  if (!scale) return "scaleChart failed with " + std::string(scale.error().message());
  if (scale->totalCalls != static_cast<Real>(total)) return "totalCalls is not the sum of hours 0 to 23";
  long highest = 0;
  for (int hour = 0; hour < 24; ++hour) {
    const Wide share = static_cast<Wide>(model.calls[hour]) * 100 / static_cast<Wide>(total);
    // lrint rounds halves to the even number by default: 1 call of 8 is 12.5 and gives 12, 3 of 8
    // is 37.5 and gives 38.
    const long percent = std::lrint(share);
    if (scale->hourPercent[hour] != static_cast<Real>(percent)) {
      return "hour " + std::to_string(hour) + " has " + std::to_string(scale->hourPercent[hour]) + " %, not " +
             std::to_string(percent);
    }
    highest = std::max(highest, percent);
  }
  const Real height = scale->chartHeight;
  // The busiest of 24 hours has at least 100 / 24, about 4.17 %, which rounds to 4, so no chart is
  // lower than that.
  if (height != static_cast<Real>(std::min(highest, 15L)) || height < 4 || height > 15) {
    return "chartHeight " + std::to_string(height);
  }

  // Both layouts.
  const std::string bbs = bulletinText(tally, *scale, BulletinForm::Plain);
  const std::string clr = bulletinText(tally, *scale, BulletinForm::Coloured);
  if (!bbs.starts_with("\x0C\r\n") || !clr.starts_with("\x0C\r\n")) return "a bulletin does not begin with 0C 0D 0A";
  if (!bbs.ends_with("\xBC\r\n") || !clr.ends_with("\xBC\r\n\x1B[0m\r\n")) return "a bulletin ends wrongly";
  // What colour adds: a row has 27 sequences of 12 bytes (one green, two yellow, 24 red, blank
  // cells included), 324 in all. Outside the rows stand seven of 12 bytes, the axis pair of 20 and
  // the closing reset with its line end of 6, which makes 110.
  if (clr.size() != bbs.size() + 110 + 324 * static_cast<std::size_t>(height)) {
    return ".CLR " + std::to_string(clr.size()) + " bytes, .BBS " + std::to_string(bbs.size()) + ", height " +
           std::to_string(height);
  }
  if (const auto expected = expectedBulletin(tally, *scale, BulletinForm::Plain); bbs != expected) {
    return ".BBS " + firstDifference(bbs, expected);
  }
  if (const auto expected = expectedBulletin(tally, *scale, BulletinForm::Coloured); clr != expected) {
    return ".CLR " + firstDifference(clr, expected);
  }

  // The web page of the same values: small, and the log's texts in it as text, never markup.
  const auto page = htmlPage("Board", tally, *scale, ClockReading{});
  if (!page) return "htmlPage failed with " + std::string(page.error().message());
  if (page->size() >= 64 * 1024) return "the web page has " + std::to_string(page->size()) + " bytes";
  constexpr std::string_view Covers = "<dt>The log covers</dt><dd>";
  const auto from = page->find(Covers) + Covers.size();
  // An ampersand is not looked for, since an escaped character begins with one.
  if (page->substr(from, page->find("</dd>", from) - from).find_first_of("<>\"'") != std::string::npos) {
    return "the log's texts reach the web page unescaped";
  }
  return {};
}

}  // namespace horalux::fuzzing
