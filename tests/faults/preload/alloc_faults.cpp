// Preloaded into the program under test to make one allocation fail on purpose, where an
// address-space limit cannot reach: the limit fails the first large mapping, long before the
// writers' small allocations.
//
// Environment:
//   HORALUX_ALLOC_FAULT_NTH     fail the Nth call of malloc, calloc or realloc (1-based) with
//                               ENOMEM, once; the calls after it succeed again
//   HORALUX_ALLOC_FAULT_REPORT  file that receives, at a normal exit, the number of calls made,
//                               "counted N"
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <string_view>

// glibc's own allocator under its internal names: no lookup through dlsym, which allocates.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* pointer, std::size_t size);

namespace {

std::atomic<long> calls{0};

// Read on each call: getenv allocates nothing.
long failingCall() noexcept {
  const char* text = std::getenv("HORALUX_ALLOC_FAULT_NTH");
  if (text == nullptr) return 0;
  long nth = 0;
  const std::string_view digits(text);
  (void)std::from_chars(digits.data(), digits.data() + digits.size(), nth);
  return nth;
}

bool failsNow() noexcept {
  const long nth = failingCall();
  const long call = calls.fetch_add(1) + 1;
  if (nth <= 0 || call != nth) return false;
  errno = ENOMEM;
  return true;
}

__attribute__((destructor)) void reportCount() {
  const char* path = std::getenv("HORALUX_ALLOC_FAULT_REPORT");
  if (path == nullptr) return;
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  char line[32] = "counted ";
  const auto [end, error] = std::to_chars(line + 8, line + sizeof line - 1, calls.load());
  *end = '\n';
  (void)!::write(fd, line, static_cast<std::size_t>(end + 1 - line));
  ::close(fd);
}

}  // namespace

extern "C" void* malloc(std::size_t size) { return failsNow() ? nullptr : __libc_malloc(size); }
extern "C" void* calloc(std::size_t count, std::size_t size) {
  return failsNow() ? nullptr : __libc_calloc(count, size);
}
extern "C" void* realloc(void* pointer, std::size_t size) {
  return failsNow() ? nullptr : __libc_realloc(pointer, size);
}
