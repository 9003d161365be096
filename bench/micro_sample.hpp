#pragma once
// A small caller log held in memory for the micro-benchmarks: records of the usual six lines with
// rising caller numbers, a call time that walks through the day, CR LF line ends.
#include <cstddef>
#include <string>

namespace horalux::bench {

inline std::string sampleLog(std::size_t records) {
  std::string log = "=== Moonraker Ridge BBS - opened    00:00:12 on 03-04-91\r\n";
  log.reserve(records * 250 + 64);
  for (std::size_t i = 0; i < records; ++i) {
    const unsigned hour = static_cast<unsigned>(i * 7 % 24);
    const unsigned minute = static_cast<unsigned>(i * 13 % 60);
    log += "CALLER  " + std::to_string(100000 + i) + "\r\n";
    log += "  Name    : Tamsin Rookwood        From : Lantern Bay\r\n";
    log += "  Baud    : 28800  Node 2\r\n";
    log += "    Connection called at ";
    log += static_cast<char>('0' + hour / 10);
    log += static_cast<char>('0' + hour % 10);
    log += ':';
    log += static_cast<char>('0' + minute / 10);
    log += static_cast<char>('0' + minute % 10);
    log += ":41 on 03-04-91\r\n";
    log += "  Time on : 17 min   Files down : 3\r\n";
    log += "  --------------------------------------------------------------\r\n";
  }
  return log;
}

}  // namespace horalux::bench
