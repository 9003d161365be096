// The number rules on the texts a scan meets, and the progress line's number text.
#include <benchmark/benchmark.h>

#include <string_view>

#include "text/number_text.hpp"
#include "text/text_value.hpp"

namespace {

// Each capture below passes its own text, so the cases are timed one by one. DoNotOptimize makes
// the result count as used; without it the compiler could drop the call.
void valueOfText(benchmark::State& state, std::string_view text) {
  for (auto _ : state) {
    auto value = horalux::textValue(text);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK_CAPTURE(valueOfText, caller_number, std::string_view("1006098"));
BENCHMARK_CAPTURE(valueOfText, hour, std::string_view("21"));
BENCHMARK_CAPTURE(valueOfText, hour_colon, std::string_view("9:"));
BENCHMARK_CAPTURE(valueOfText, exponent, std::string_view("  -12.5E1x"));
BENCHMARK_CAPTURE(valueOfText, hexadecimal, std::string_view("&H1F"));

void numberTextOf(benchmark::State& state) {
  horalux::Real caller = 1006098;
  for (auto _ : state) {
    auto text = horalux::numberText(caller);
    benchmark::DoNotOptimize(text.data());
    // The number changes with each pass but keeps seven digits: after 9999999 it goes back to
    // 1000000. All of these lie below 2^24, up to where a 32-bit float holds every whole number,
    // so adding 1 always moves on.
    caller = caller < 9'999'999 ? caller + 1 : 1'000'000;
  }
}
BENCHMARK(numberTextOf);

void printNumberTextOf(benchmark::State& state) {
  horalux::Real caller = 1006098;
  for (auto _ : state) {
    auto text = horalux::printNumberText(caller);
    benchmark::DoNotOptimize(text.data());
    caller = caller < 9'999'999 ? caller + 1 : 1'000'000;
  }
}
BENCHMARK(printNumberTextOf);

void printNumberTextOfFraction(benchmark::State& state) {
  for (auto _ : state) {
    auto text = horalux::printNumberText(1234.567F);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(printNumberTextOfFraction);

}  // namespace
