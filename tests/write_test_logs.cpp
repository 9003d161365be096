// Writes the tests' generated logs into a directory, for bench/bulletin_sha256.sh: the random logs
// of the scan's differential test (random-NNN.log, the first 300 of its sequence) and its shaped
// logs of every shape, clean and noisy (shape-SHAPE-clean.log, shape-SHAPE-noisy.log).
//
//   horalux_write_test_logs DIRECTORY
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "support/log_shapes.hpp"
#include "support/random_log.hpp"

namespace {

bool write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (out) return true;
  std::perror(path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: horalux_write_test_logs DIRECTORY\n", stderr);
    return 2;
  }
  const std::string directory = argv[1];
  std::mt19937 random(horalux::testing::RandomLogSeed);
  for (int round = 0; round < 300; ++round) {
    char name[32];
    std::snprintf(name, sizeof name, "/random-%03d.log", round);
    if (!write(directory + name, horalux::testing::randomLog(random, round))) return 1;
  }
  for (const auto& [shape, name] :
       {std::pair{horalux::testing::LogShape::Board, "board"}, std::pair{horalux::testing::LogShape::Detail, "detail"},
        std::pair{horalux::testing::LogShape::Wide, "wide"}}) {
    for (const bool noisy : {false, true}) {
      std::mt19937 shaped(noisy ? 31 : 30);
      const std::string path = directory + "/shape-" + name + (noisy ? "-noisy" : "-clean") + ".log";
      if (!write(path, horalux::testing::shapedLog(shaped, 12288, shape, noisy))) return 1;
    }
  }
  return 0;
}
