// The fuzz targets' checks over their seed corpora and over every input that once found a fault
// (tests/faults/regressions/<target>/), so the g++ build and `make test` keep them passing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "checks/checks.hpp"
#include "support/case_name.hpp"

namespace horalux::fuzzing {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class FuzzInputs : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzInputs, EverySeedAndRegressionHolds) {
  const Target& target = GetParam();
  std::size_t inputs = 0;
  for (const fs::path& folder : {fs::path(HORALUX_SOURCE_DIR) / "fuzz" / "corpus" / target.name,
                                 fs::path(HORALUX_SOURCE_DIR) / "tests" / "faults" / "regressions" / target.name}) {
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      ++inputs;
      EXPECT_EQ(target.check(slurp(entry.path())), "") << entry.path();
    }
  }
  EXPECT_GT(inputs, 0u) << "no seed corpus for " << target.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, ::testing::ValuesIn(targets().begin(), targets().end()),
                         horalux::testing::CaseName());

}  // namespace
}  // namespace horalux::fuzzing
