// Preloaded into the program under test to make the host's file calls fail on purpose.
//
// Only calls on the board are counted: paths below HORALUX_FAULT_ROOT (or relative ones, since
// the program starts in the root) and the descriptors and directory streams opened on them or on
// any file below the root, however it was reached. The
// sanitizer runtime, the clock faker and the test's own output files are thereby left alone.
//
// Environment:
//   HORALUX_FAULT_ROOT         absolute path of the board root (required for anything to happen)
//   HORALUX_FAULT_NTH          fail the Nth counted call (1-based)
//   HORALUX_FAULT_KINDS        comma-separated kinds to count (default: all); kinds are
//                              open read write close fsync rename unlink stat readdir chmod
//   HORALUX_FAULT_ERRNO        errno to fail with instead of the kind's usual one
//   HORALUX_FAULT_SIGNAL       send this signal to the process at the Nth call instead of failing it
//   HORALUX_FAULT_GROW         at the Nth call, a read, append the bytes of this file to the file
//                              read instead of failing it; the read then goes on
//   HORALUX_FAULT_CUT          at the Nth call, a read, cut the file read to this many bytes
//                              instead of failing it; the read then goes on
//   HORALUX_FAULT_READ_FILE    name (last path part, any case) of a file whose reads break ...
//   HORALUX_FAULT_READ_AFTER   ... with EIO once this many bytes have been read from it
//   HORALUX_FAULT_REPORT       file that receives one line per injected fault, "kind path", and
//                              at a normal exit the number of calls counted, "counted N"
//   HORALUX_FAULT_SLOW_FILE    name (last path part, any case) of a file read slowly: each read
//   HORALUX_FAULT_SLOW_BYTES   ... gives at most this many bytes
//   HORALUX_FAULT_SLOW_MS      ... and waits this long before it reads
//   HORALUX_FAULT_SLOW_REPORT  file that receives one line per slow read once it has read,
//                              "<CLOCK_MONOTONIC nanoseconds> <bytes read from the file so far>"
//   HORALUX_FAULT_RELINK_AT    absolute path of a symbolic link that, at the Nth call, is made to
//   HORALUX_FAULT_RELINK_TO    ... point here instead (replaced by a rename), the call going on
//   HORALUX_FAULT_TCSETATTR_MS every tcsetattr made while SIGTERM is blocked (inside the program's
//                              signal handler, as a rule) waits this long after it has set the modes
//
// Written without allocation and without the C++ library (std::atomic is a header's wrapper of
// the compiler's own operations): it runs inside calls the program's allocator and sanitizer
// runtime make themselves. Calls may come from more than one thread; the count is shared.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

namespace {

enum Kind { Open, Read, Write, Close, Fsync, Rename, Unlink, Stat, Readdir, Chmod, KindCount };

const char* const KindNames[KindCount] = {"open",   "read",   "write", "close",   "fsync",
                                          "rename", "unlink", "stat",  "readdir", "chmod"};
const int UsualErrno[KindCount] = {EACCES, EIO, ENOSPC, EIO, EIO, EIO, EIO, EIO, EIO, EPERM};

constexpr int MaxTracked = 4096;
constexpr int MaxStreams = 64;

struct State {
  bool ready = false;
  char root[4096] = {};
  size_t rootLength = 0;
  long nth = 0;
  bool kindWanted[KindCount] = {};
  int errnoOverride = 0;
  int signalToRaise = 0;
  char readFile[256] = {};
  long readAfter = -1;
  char grow[4096] = {};
  long cut = -1;
  char report[4096] = {};
  char slowFile[256] = {};
  long slowBytes = 0;
  long slowMilliseconds = 0;
  char slowReport[4096] = {};
  long tcsetattrMilliseconds = 0;
  char relinkAt[4096] = {};
  char relinkTo[4096] = {};
  std::atomic<long> counted = 0;
  bool tracked[MaxTracked] = {};
  bool breaksReads[MaxTracked] = {};
  bool readsSlowly[MaxTracked] = {};
  long bytesRead[MaxTracked] = {};
  DIR* streams[MaxStreams] = {};
};

State state;

template <class F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

#define REAL(name) static auto real = next<decltype(&::name)>(#name)

void copyText(char* to, size_t size, const char* from) {
  size_t i = 0;
  for (; from[i] != '\0' && i + 1 < size; ++i) to[i] = from[i];
  to[i] = '\0';
}

void setUp() {
  const char* root = getenv("HORALUX_FAULT_ROOT");
  if (root == nullptr || root[0] != '/') return;
  copyText(state.root, sizeof state.root, root);
  state.rootLength = strlen(state.root);
  while (state.rootLength > 1 && state.root[state.rootLength - 1] == '/') state.root[--state.rootLength] = '\0';
  if (const char* nth = getenv("HORALUX_FAULT_NTH")) state.nth = strtol(nth, nullptr, 10);
  const char* kinds = getenv("HORALUX_FAULT_KINDS");
  for (int k = 0; k < KindCount; ++k) {
    if (kinds == nullptr || kinds[0] == '\0') {
      state.kindWanted[k] = true;
      continue;
    }
    const size_t length = strlen(KindNames[k]);
    for (const char* p = kinds; *p != '\0';) {
      const char* end = strchr(p, ',');
      const size_t part = end ? static_cast<size_t>(end - p) : strlen(p);
      if (part == length && strncmp(p, KindNames[k], length) == 0) state.kindWanted[k] = true;
      if (end == nullptr) break;
      p = end + 1;
    }
  }
  if (const char* e = getenv("HORALUX_FAULT_ERRNO")) state.errnoOverride = static_cast<int>(strtol(e, nullptr, 10));
  if (const char* s = getenv("HORALUX_FAULT_SIGNAL")) state.signalToRaise = static_cast<int>(strtol(s, nullptr, 10));
  if (const char* f = getenv("HORALUX_FAULT_READ_FILE")) copyText(state.readFile, sizeof state.readFile, f);
  if (const char* a = getenv("HORALUX_FAULT_READ_AFTER")) state.readAfter = strtol(a, nullptr, 10);
  if (const char* r = getenv("HORALUX_FAULT_REPORT")) copyText(state.report, sizeof state.report, r);
  if (const char* g = getenv("HORALUX_FAULT_GROW")) copyText(state.grow, sizeof state.grow, g);
  if (const char* c = getenv("HORALUX_FAULT_CUT")) state.cut = strtol(c, nullptr, 10);
  if (const char* f = getenv("HORALUX_FAULT_SLOW_FILE")) copyText(state.slowFile, sizeof state.slowFile, f);
  if (const char* b = getenv("HORALUX_FAULT_SLOW_BYTES")) state.slowBytes = strtol(b, nullptr, 10);
  if (const char* m = getenv("HORALUX_FAULT_SLOW_MS")) state.slowMilliseconds = strtol(m, nullptr, 10);
  if (const char* r = getenv("HORALUX_FAULT_SLOW_REPORT")) copyText(state.slowReport, sizeof state.slowReport, r);
  if (const char* l = getenv("HORALUX_FAULT_RELINK_AT")) copyText(state.relinkAt, sizeof state.relinkAt, l);
  if (const char* l = getenv("HORALUX_FAULT_RELINK_TO")) copyText(state.relinkTo, sizeof state.relinkTo, l);
  if (const char* t = getenv("HORALUX_FAULT_TCSETATTR_MS")) state.tcsetattrMilliseconds = strtol(t, nullptr, 10);
  state.ready = true;
}

__attribute__((constructor)) void initialise() { setUp(); }

bool onBoard(const char* path) {
  if (!state.ready || path == nullptr) return false;
  if (path[0] != '/') return true;  // relative: the program runs in the root
  return strncmp(path, state.root, state.rootLength) == 0 &&
         (path[state.rootLength] == '/' || path[state.rootLength] == '\0');
}

bool trackedFd(int fd) { return state.ready && fd >= 0 && fd < MaxTracked && state.tracked[fd]; }

bool trackedStream(DIR* stream) {
  if (!state.ready || stream == nullptr) return false;
  for (DIR* s : state.streams) {
    if (s == stream) return true;
  }
  return false;
}

void writeAll(int fd, const char* text) {
  size_t length = strlen(text);
  while (length > 0) {
    const long n = syscall(SYS_write, fd, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<size_t>(n);
  }
}

// Digits of a non-negative number, for the reports.
void writeNumber(int fd, long value) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 && n < 23);
  char text[24];
  int at = 0;
  while (n > 0) text[at++] = digits[--n];
  text[at] = '\0';
  writeAll(fd, text);
}

long monotonicNanoseconds() {
  timespec now{};
  syscall(SYS_clock_gettime, CLOCK_MONOTONIC, &now);  // past any clock faker
  return now.tv_sec * 1'000'000'000L + now.tv_nsec;
}

// Waits the whole time, signals or not.
void waitMilliseconds(long milliseconds) {
  const long until = monotonicNanoseconds() + milliseconds * 1'000'000L;
  const timespec deadline{until / 1'000'000'000L, until % 1'000'000'000L};
  while (syscall(SYS_clock_nanosleep, CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) != 0 && errno == EINTR) {
  }
}

void noteSlowRead(long bytesSoFar) {
  if (state.slowReport[0] == '\0') return;
  const int fd = static_cast<int>(
      syscall(SYS_openat, AT_FDCWD, state.slowReport, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
  if (fd < 0) return;
  writeNumber(fd, monotonicNanoseconds());
  writeAll(fd, " ");
  writeNumber(fd, bytesSoFar);
  writeAll(fd, "\n");
  syscall(SYS_close, fd);
}

void noteInjection(Kind kind, const char* what) {
  if (state.report[0] == '\0') return;
  const int fd =
      static_cast<int>(syscall(SYS_openat, AT_FDCWD, state.report, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
  if (fd < 0) return;
  writeAll(fd, KindNames[kind]);
  writeAll(fd, " ");
  writeAll(fd, what != nullptr ? what : "?");
  writeAll(fd, "\n");
  syscall(SYS_close, fd);
}

__attribute__((destructor)) void finish() {
  if (!state.ready || state.report[0] == '\0') return;
  const int fd =
      static_cast<int>(syscall(SYS_openat, AT_FDCWD, state.report, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
  if (fd < 0) return;
  writeAll(fd, "counted ");
  writeNumber(fd, state.counted.load());
  writeAll(fd, "\n");
  syscall(SYS_close, fd);
}

// "/proc/self/fd/<fd>" into path.
void procPath(char (&path)[32], int fd) {
  copyText(path, sizeof path, "/proc/self/fd/");
  char digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + fd % 10);
    fd /= 10;
  } while (fd > 0);
  size_t at = strlen(path);
  while (n > 0) path[at++] = digits[--n];
  path[at] = '\0';
}

// Whether the file open on fd lies below the root, whatever path reached it.
bool fdOnBoard(int fd) {
  if (!state.ready || fd < 0) return false;
  char path[32];
  procPath(path, fd);
  char target[4096];
  const long length = syscall(SYS_readlinkat, AT_FDCWD, path, target, sizeof target - 1);
  if (length <= 0) return false;
  target[length] = '\0';
  return target[0] == '/' && onBoard(target);
}

// The link at state.relinkAt made to point to state.relinkTo, in one rename.
void relink() {
  char temporary[4096 + 8];
  copyText(temporary, sizeof temporary - 8, state.relinkAt);
  strcat(temporary, ".flip");
  syscall(SYS_unlinkat, AT_FDCWD, temporary, 0);
  if (syscall(SYS_symlinkat, state.relinkTo, AT_FDCWD, temporary) == 0) {
    syscall(SYS_renameat, AT_FDCWD, temporary, AT_FDCWD, state.relinkAt);
  }
}

// The file open on fd, opened again for writing, or -1.
int reopenForWriting(int fd, int flags) {
  char path[32];
  procPath(path, fd);
  return static_cast<int>(syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_CLOEXEC | flags));
}

// The file read on fd grows by the bytes of state.grow, or is cut to state.cut bytes.
void changeFileRead(int fd) {
  if (state.grow[0] != '\0') {
    const int from = static_cast<int>(syscall(SYS_openat, AT_FDCWD, state.grow, O_RDONLY | O_CLOEXEC));
    const int to = reopenForWriting(fd, O_APPEND);
    char bytes[4096];
    for (long n; from >= 0 && to >= 0 && (n = syscall(SYS_read, from, bytes, sizeof bytes)) > 0;) {
      for (long done = 0; done < n;) {
        const long written = syscall(SYS_write, to, bytes + done, n - done);
        if (written <= 0) break;
        done += written;
      }
    }
    if (from >= 0) syscall(SYS_close, from);
    if (to >= 0) syscall(SYS_close, to);
  }
  if (state.cut >= 0) {
    const int to = reopenForWriting(fd, 0);
    if (to >= 0) {
      syscall(SYS_ftruncate, to, state.cut);
      syscall(SYS_close, to);
    }
  }
}

// Counts one call of a kind on the board; true when this one is to fail (errno is then set). A
// read also passes its descriptor, for the changes made to the file it reads.
bool injectHere(Kind kind, const char* what, int fd = -1) {
  if (!state.kindWanted[kind]) return false;
  if (state.counted.fetch_add(1) + 1 != state.nth) return false;
  noteInjection(kind, what);
  if (state.relinkAt[0] != '\0') {
    relink();
    return false;
  }
  if (state.signalToRaise != 0) {
    // At the process, not the calling thread: a thread of the program that holds its signals
    // blocked may make the call. A thread that does not gets it before kill returns.
    kill(getpid(), state.signalToRaise);
    return false;  // the call goes on if the program survives the signal
  }
  if (state.grow[0] != '\0' || state.cut >= 0) {
    if (kind == Read) changeFileRead(fd);
    return false;
  }
  errno = state.errnoOverride != 0 ? state.errnoOverride : UsualErrno[kind];
  return true;
}

bool endsWithName(const char* path, const char* name) {
  const char* slash = strrchr(path, '/');
  const char* last = slash ? slash + 1 : path;
  return name[0] != '\0' && strcasecmp(last, name) == 0;
}

int opened(int fd, const char* path) {
  if (fd >= 0 && fd < MaxTracked) {
    state.tracked[fd] = true;
    state.breaksReads[fd] = state.readAfter >= 0 && endsWithName(path, state.readFile);
    state.readsSlowly[fd] = state.slowMilliseconds > 0 && endsWithName(path, state.slowFile);
    state.bytesRead[fd] = 0;
  }
  return fd;
}

void forget(int fd) {
  if (fd >= 0 && fd < MaxTracked) {
    state.tracked[fd] = false;
    state.breaksReads[fd] = false;
    state.readsSlowly[fd] = false;
  }
}

bool openNeedsMode(int flags) { return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE; }

int openCommon(int dirfd, const char* path, int flags, mode_t mode, bool at) {
  static auto realOpen = next<int (*)(const char*, int, ...)>("open");
  static auto realOpenat = next<int (*)(int, const char*, int, ...)>("openat");
  // Relative to a directory descriptor: on the board when that directory is.
  const bool board =
      (!at || dirfd == AT_FDCWD || (path != nullptr && path[0] == '/')) ? onBoard(path) : trackedFd(dirfd);
  if (board && injectHere(Open, path)) return -1;
  const int fd = at ? realOpenat(dirfd, path, flags, mode) : realOpen(path, flags, mode);
  // Reached by another way (a walk from "/", a link): on the board all the same from now on.
  return board || fdOnBoard(fd) ? opened(fd, path) : fd;
}

}  // namespace

extern "C" {

// The mode that the open calls take after their flags only when they may create a file.
#define HORALUX_OPEN_MODE(flags, mode) \
  mode_t mode = 0;                     \
  if (openNeedsMode(flags)) {          \
    va_list arguments;                 \
    va_start(arguments, flags);        \
    mode = va_arg(arguments, mode_t);  \
    va_end(arguments);                 \
  }

int open(const char* path, int flags, ...) {
  HORALUX_OPEN_MODE(flags, mode)
  return openCommon(AT_FDCWD, path, flags, mode, false);
}

int open64(const char* path, int flags, ...) {
  HORALUX_OPEN_MODE(flags, mode)
  return openCommon(AT_FDCWD, path, flags, mode, false);
}

int openat(int dirfd, const char* path, int flags, ...) {
  HORALUX_OPEN_MODE(flags, mode)
  return openCommon(dirfd, path, flags, mode, true);
}

int openat64(int dirfd, const char* path, int flags, ...) {
  HORALUX_OPEN_MODE(flags, mode)
  return openCommon(dirfd, path, flags, mode, true);
}

ssize_t read(int fd, void* buffer, size_t count) {
  REAL(read);
  if (!trackedFd(fd)) return real(fd, buffer, count);
  if (injectHere(Read, "fd", fd)) return -1;
  if (state.breaksReads[fd]) {
    const long left = state.readAfter - state.bytesRead[fd];
    if (left <= 0) {
      noteInjection(Read, state.readFile);
      errno = EIO;
      return -1;
    }
    if (count > static_cast<size_t>(left)) count = static_cast<size_t>(left);
  }
  if (state.readsSlowly[fd]) {
    if (state.slowBytes > 0 && count > static_cast<size_t>(state.slowBytes))
      count = static_cast<size_t>(state.slowBytes);
    waitMilliseconds(state.slowMilliseconds);
  }
  const ssize_t n = real(fd, buffer, count);
  if (n > 0) state.bytesRead[fd] += n;
  if (state.readsSlowly[fd]) noteSlowRead(state.bytesRead[fd]);
  return n;
}

// A large log is read at offsets, by the scan's workers: the same faults as read. The bytes read
// are counted however the reads of several threads fall.
static ssize_t readAtOffset(ssize_t (*real)(int, void*, size_t, off_t), int fd, void* buffer, size_t count,
                            off_t offset) {
  if (!trackedFd(fd)) return real(fd, buffer, count, offset);
  if (injectHere(Read, "fd", fd)) return -1;
  if (state.breaksReads[fd]) {
    const long left = state.readAfter - __atomic_load_n(&state.bytesRead[fd], __ATOMIC_RELAXED);
    if (left <= 0) {
      noteInjection(Read, state.readFile);
      errno = EIO;
      return -1;
    }
    if (count > static_cast<size_t>(left)) count = static_cast<size_t>(left);
  }
  if (state.readsSlowly[fd]) {
    if (state.slowBytes > 0 && count > static_cast<size_t>(state.slowBytes))
      count = static_cast<size_t>(state.slowBytes);
    waitMilliseconds(state.slowMilliseconds);
  }
  const ssize_t n = real(fd, buffer, count, offset);
  if (n > 0) __atomic_fetch_add(&state.bytesRead[fd], n, __ATOMIC_RELAXED);
  if (state.readsSlowly[fd]) noteSlowRead(__atomic_load_n(&state.bytesRead[fd], __ATOMIC_RELAXED));
  return n;
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
  REAL(pread);
  return readAtOffset(real, fd, buffer, count, offset);
}

ssize_t pread64(int fd, void* buffer, size_t count, off64_t offset) {
  REAL(pread64);
  return readAtOffset(real, fd, buffer, count, offset);
}

int tcsetattr(int fd, int when, const struct termios* modes) {
  REAL(tcsetattr);
  const int result = real(fd, when, modes);
  sigset_t blocked;
  if (state.tcsetattrMilliseconds > 0 && sigprocmask(SIG_BLOCK, nullptr, &blocked) == 0 &&
      sigismember(&blocked, SIGTERM) == 1) {
    waitMilliseconds(state.tcsetattrMilliseconds);
  }
  return result;
}

ssize_t write(int fd, const void* buffer, size_t count) {
  REAL(write);
  if (trackedFd(fd) && injectHere(Write, "fd")) return -1;
  return real(fd, buffer, count);
}

int close(int fd) {
  REAL(close);
  if (!trackedFd(fd)) return real(fd);
  forget(fd);
  // Linux releases the descriptor whatever close reports; so does this failure.
  const int result = real(fd);
  if (injectHere(Close, "fd")) return -1;
  return result;
}

int fsync(int fd) {
  REAL(fsync);
  if (trackedFd(fd) && injectHere(Fsync, "fd")) return -1;
  return real(fd);
}

int fdatasync(int fd) {
  REAL(fdatasync);
  if (trackedFd(fd) && injectHere(Fsync, "fd")) return -1;
  return real(fd);
}

int rename(const char* from, const char* to) {
  REAL(rename);
  if ((onBoard(from) || onBoard(to)) && injectHere(Rename, to)) return -1;
  return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  REAL(renameat);
  if ((onBoard(from) || onBoard(to)) && injectHere(Rename, to)) return -1;
  return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  REAL(renameat2);
  if ((onBoard(from) || onBoard(to)) && injectHere(Rename, to)) return -1;
  return real(fromDir, from, toDir, to, flags);
}

int unlink(const char* path) {
  REAL(unlink);
  if (onBoard(path) && injectHere(Unlink, path)) return -1;
  return real(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
  REAL(unlinkat);
  if ((onBoard(path) || trackedFd(dirfd)) && injectHere(Unlink, path)) return -1;
  return real(dirfd, path, flags);
}

int stat(const char* path, struct stat* status) {
  REAL(stat);
  if (onBoard(path) && injectHere(Stat, path)) return -1;
  return real(path, status);
}

int lstat(const char* path, struct stat* status) {
  REAL(lstat);
  if (onBoard(path) && injectHere(Stat, path)) return -1;
  return real(path, status);
}

int fstat(int fd, struct stat* status) {
  REAL(fstat);
  if (trackedFd(fd) && injectHere(Stat, "fd")) return -1;
  return real(fd, status);
}

int stat64(const char* path, struct stat64* status) {
  REAL(stat64);
  if (onBoard(path) && injectHere(Stat, path)) return -1;
  return real(path, status);
}

int lstat64(const char* path, struct stat64* status) {
  REAL(lstat64);
  if (onBoard(path) && injectHere(Stat, path)) return -1;
  return real(path, status);
}

int fstat64(int fd, struct stat64* status) {
  REAL(fstat64);
  if (trackedFd(fd) && injectHere(Stat, "fd")) return -1;
  return real(fd, status);
}

int fstatat(int dirfd, const char* path, struct stat* status, int flags) {
  REAL(fstatat);
  const bool board = dirfd == AT_FDCWD ? onBoard(path) : trackedFd(dirfd);
  if (board && injectHere(Stat, path)) return -1;
  return real(dirfd, path, status, flags);
}

int fstatat64(int dirfd, const char* path, struct stat64* status, int flags) {
  REAL(fstatat64);
  const bool board = dirfd == AT_FDCWD ? onBoard(path) : trackedFd(dirfd);
  if (board && injectHere(Stat, path)) return -1;
  return real(dirfd, path, status, flags);
}

ssize_t readlinkat(int dirfd, const char* path, char* buffer, size_t size) {
  REAL(readlinkat);
  const bool board = dirfd == AT_FDCWD ? onBoard(path) : trackedFd(dirfd);
  if (board && injectHere(Stat, path)) return -1;
  return real(dirfd, path, buffer, size);
}

ssize_t readlink(const char* path, char* buffer, size_t size) {
  REAL(readlink);
  if (onBoard(path) && injectHere(Stat, path)) return -1;
  return real(path, buffer, size);
}

int fchmod(int fd, mode_t mode) {
  REAL(fchmod);
  if (trackedFd(fd) && injectHere(Chmod, "fd")) return -1;
  return real(fd, mode);
}

int fchown(int fd, uid_t owner, gid_t group) {
  REAL(fchown);
  if (trackedFd(fd) && injectHere(Chmod, "fd")) return -1;
  return real(fd, owner, group);
}

DIR* opendir(const char* path) {
  REAL(opendir);
  const bool board = onBoard(path);
  if (board && injectHere(Open, path)) return nullptr;
  DIR* stream = real(path);
  if (board && stream != nullptr) {
    for (DIR*& slot : state.streams) {
      if (slot == nullptr) {
        slot = stream;
        break;
      }
    }
  }
  return stream;
}

DIR* fdopendir(int fd) {
  REAL(fdopendir);
  const bool board = trackedFd(fd);
  DIR* stream = real(fd);
  if (board && stream != nullptr) {
    forget(fd);  // the stream owns it now and closes it through closedir
    for (DIR*& slot : state.streams) {
      if (slot == nullptr) {
        slot = stream;
        break;
      }
    }
  }
  return stream;
}

struct dirent* readdir(DIR* stream) {
  REAL(readdir);
  if (trackedStream(stream) && injectHere(Readdir, "dir")) return nullptr;
  return real(stream);
}

struct dirent64* readdir64(DIR* stream) {
  REAL(readdir64);
  if (trackedStream(stream) && injectHere(Readdir, "dir")) return nullptr;
  return real(stream);
}

int closedir(DIR* stream) {
  REAL(closedir);
  bool board = false;
  for (DIR*& slot : state.streams) {
    if (slot != nullptr && slot == stream) {
      slot = nullptr;
      board = true;
    }
  }
  const int result = real(stream);
  if (board && injectHere(Close, "dir")) return -1;
  return result;
}

}  // extern "C"
