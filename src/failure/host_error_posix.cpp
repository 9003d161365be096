#include <system_error>

#include "failure/run_failure.hpp"

namespace horalux {

std::string hostErrorWords(int hostError) {
  // The C library's text for the number, in the C locale the program runs in.
  return hostError == 0 ? std::string() : std::generic_category().message(hostError);
}

int errnoOfHostError(int hostError) noexcept { return hostError; }

}  // namespace horalux
