// One libFuzzer entry for every check: HORALUX_FUZZ_TARGET names the check this program runs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "checks/checks.hpp"

namespace {

const horalux::fuzzing::Target& chosen() {
  static const horalux::fuzzing::Target* target = [] {
    for (const auto& t : horalux::fuzzing::targets()) {
      if (std::strcmp(t.name, HORALUX_FUZZ_TARGET) == 0) return &t;
    }
    std::abort();
  }();
  return *target;
}

}  // namespace

// A freed block waits in quarantine before it is handed out again, so that a use after free is
// caught. The default 256 MiB gives every input memory never touched before, and the page faults
// took most of the time of a small input; 32 MiB still holds what hundreds of inputs free.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=32"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (const auto wrong = chosen().check(input); !wrong.empty()) {
    std::fprintf(stderr, "\n%s: %s\n", HORALUX_FUZZ_TARGET, wrong.c_str());
    std::abort();
  }
  return 0;
}
