#include "support/board.hpp"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

namespace horalux::testing {

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct User {
  uid_t uid;
  gid_t gid;
};

// The user a run as another user takes: "nobody" when the tests run as root, else none (the
// test's own user is not root either). Looked up before the fork: the child may call only what
// is safe after a fork.
std::optional<User> otherUser(const RunOptions& options) {
  if (!options.asOtherUser || ::geteuid() != 0) return std::nullopt;
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) throw std::runtime_error("no user nobody");
  return User{nobody->pw_uid, nobody->pw_gid};
}

// In the child: that user and its group, with no other group.
bool become(const User& user) {
  return ::setgroups(0, nullptr) == 0 && ::setgid(user.gid) == 0 && ::setuid(user.uid) == 0;
}

// A copy of the program that any user can run, in a directory of mode 0755 of its own under
// the temporary directory: the build tree may lie below a home directory of mode 0700 that the
// other user cannot search. Made once per test process and removed at its end.
class ProgramCopyForAnyUser {
 public:
  ProgramCopyForAnyUser() : directory_(makeScratchDirectory(fs::temp_directory_path() / "horalux-program-XXXXXX")) {
    fs::permissions(directory_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    fs::copy_file(HORALUX_BINARY, program());
    fs::permissions(program(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
  }
  ~ProgramCopyForAnyUser() {
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }
  ProgramCopyForAnyUser(const ProgramCopyForAnyUser&) = delete;
  ProgramCopyForAnyUser& operator=(const ProgramCopyForAnyUser&) = delete;
  [[nodiscard]] fs::path program() const { return directory_ / "horalux"; }

 private:
  fs::path directory_;
};

std::string programPathForAnyUser() {
  static const ProgramCopyForAnyUser copy;
  return copy.program().string();
}

}  // namespace

fs::path makeScratchDirectory(const fs::path& pattern) {
  std::string name = pattern.string();
  if (::mkdtemp(name.data()) == nullptr) {
    const int error = errno;
    throw std::runtime_error("mkdtemp failed for " + name + ": " + std::strerror(error));
  }
  return name;
}

namespace {

// HORALUX_TEST_PROGRAM and HORALUX_TEST_LAUNCHER, when set, name another build's program and what
// starts it (make test-windows: the .exe and wine), in place of this build's.
std::string fromEnvironment(const char* name, const char* otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : otherwise;
}

}  // namespace

std::string programPath() { return fromEnvironment("HORALUX_TEST_PROGRAM", HORALUX_BINARY); }

bool programIsForWindows() { return programPath().ends_with(".exe"); }

std::string hostWordsAlone(HostError error) {
  const bool windows = programIsForWindows();
  switch (error) {
    case HostError::NameMissing: return windows ? "File not found" : "No such file or directory";
    case HostError::PathMissing: return windows ? "Path not found" : "No such file or directory";
    case HostError::ControlsInName: return windows ? "Invalid name" : "No such file or directory";
    case HostError::AccessDenied: return windows ? "Access denied" : "Permission denied";
    case HostError::HeldElsewhere: return windows ? "Sharing violation" : "Device or resource busy";
    case HostError::NotADirectory: return windows ? "Directory name invalid" : "Not a directory";
    case HostError::ReaderGone: return windows ? "Pipe not connected" : "Broken pipe";
  }
  return {};
}

std::string hostWords(HostError error) {
  // Appended, not "(" + words + ")": GCC 12 warns of an overlap in that form (-Wrestrict).
  std::string words = "(";
  words += hostWordsAlone(error);
  words += ')';
  return words;
}

std::vector<std::string> programCommand(std::vector<std::string>& environment) {
  return programCommand(environment, programPath());
}

std::vector<std::string> programCommand(std::vector<std::string>& environment, const std::string& program) {
  std::vector<std::string> command;
  // A program built for another processor runs under its emulator (qemu-user, with no binfmt
  // here). The libraries to preload go to qemu's -E: in its own environment the host's loader
  // would try them on the emulator itself. wine is a program of this machine, which takes them
  // as any other.
  if (const std::string launcher = fromEnvironment("HORALUX_TEST_LAUNCHER", HORALUX_LAUNCHER); !launcher.empty()) {
    command.push_back(launcher);
    if (fs::path(launcher).filename().string().starts_with("qemu")) {
      std::erase_if(environment, [&command](const std::string& variable) {
        if (!variable.starts_with("LD_PRELOAD=")) return false;
        command.insert(command.end(), {"-E", variable});
        return true;
      });
    }
  }
  command.push_back(program);
  return command;
}

std::string faketimeLibrary() {
  // The library of the processor the tests are built for comes first: with Debian's multiarch
  // both the machine's own and arm64's may be installed.
  for (const char* candidate : {"/usr/lib/" HORALUX_MULTIARCH "/faketime/libfaketime.so.1",
                                "/usr/lib/faketime/libfaketime.so.1", "/usr/local/lib/faketime/libfaketime.so.1"}) {
    if (fs::exists(candidate)) return candidate;
  }
  return {};
}

Board::Board() { root_ = makeScratchDirectory(fs::temp_directory_path() / "horalux-board-XXXXXX"); }

Board::~Board() {
  std::error_code ignored;
  // Tests make files read-only; give the owner back the right to remove them.
  for (auto it = fs::recursive_directory_iterator(root_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(root_, ignored);
}

void Board::makeDirectories(const std::string& relative) const { fs::create_directories(root_ / relative); }

void Board::write(const std::string& relative, const std::string& bytes) const {
  fs::create_directories((root_ / relative).parent_path());
  std::ofstream out(root_ / relative, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::optional<std::string> Board::read(const std::string& relative) const {
  if (!fs::is_regular_file(root_ / relative)) return std::nullopt;
  return slurp(root_ / relative);
}

bool Board::exists(const std::string& relative) const { return fs::exists(root_ / relative); }

void Board::writeStandardSettings(const std::string& bulletinName, const std::string& workDirectory,
                                  const std::string& displayDirectory) const {
  makeDirectories("SF/WORK");
  makeDirectories("SF/DISPLAY");
  write("SF/WORK/HORALUX.CFG",
        "Test Board\r\n" + bulletinName + "\r\n" + workDirectory + "\r\n" + displayDirectory + "\r\n");
}

std::vector<std::string> Board::files() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root_)) {
    if (!entry.is_directory()) names.push_back(fs::relative(entry.path(), root_).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Board::entries(const std::string& relative) const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(root_ / relative)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

RunOutcome Board::run(const RunOptions& options) const { return start(options).finish(); }

RunningProgram Board::start(const RunOptions& options) const {
  // A scratch folder of its own for each run, so that runs may go side by side.
  const fs::path scratch = makeScratchDirectory(root_.parent_path() / (root_.filename().string() + ".io-XXXXXX"));
  const fs::path inputFile = scratch / "stdin";
  const fs::path outputFile = scratch / "stdout";
  const fs::path errorFile = scratch / "stderr";
  {
    std::ofstream in(inputFile, std::ios::binary | std::ios::trunc);
    if (options.input) in << *options.input;
  }

  std::vector<std::string> arguments;
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view entry(*variable);
    if (options.fakeTime && (entry.starts_with("LD_PRELOAD=") || entry.starts_with("FAKETIME="))) continue;
    environment.emplace_back(entry);
  }
  if (options.fakeTime) {
    // The library itself rather than its wrapper: the wrapper keeps a named semaphore per
    // process, which a killed run leaves behind for a later process of the same number to trip on.
    if (const std::string library = faketimeLibrary(); !library.empty()) {
      environment.push_back("LD_PRELOAD=" + library);
      environment.push_back("FAKETIME=" + *options.fakeTime);
    } else {
      arguments = {"faketime", "-f", *options.fakeTime};
    }
  }
  environment.emplace_back("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0");
  environment.emplace_back("DONT_FAKE_MONOTONIC=1");
  for (const auto& extra : options.extraEnvironment) environment.push_back(extra);
  const auto user = otherUser(options);
  const auto command = programCommand(environment, user ? programPathForAnyUser() : programPath());
  arguments.insert(arguments.end(), command.begin(), command.end());
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());

  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);

  int inputPipe[2] = {-1, -1};
  if (options.holdInputOpen && ::pipe2(inputPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");

  const auto started = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    ::signal(SIGPIPE, SIG_DFL);  // the parent ignores it while it feeds an input pipe kept open
    if (::chdir(root_.c_str()) != 0) ::_exit(126);
    if (options.closeInput) {
      ::close(STDIN_FILENO);
    } else if (options.holdInputOpen) {
      ::dup2(inputPipe[0], STDIN_FILENO);
    } else {
      const char* from = options.inputFile ? options.inputFile->c_str()
                         : options.input   ? inputFile.c_str()
                                           : "/dev/null";
      const int in = ::open(from, O_RDONLY);
      ::dup2(in, STDIN_FILENO);
    }
    if (options.closeOutput) {
      ::close(STDOUT_FILENO);
      ::close(STDERR_FILENO);
    } else {
      const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(out, STDOUT_FILENO);
      ::dup2(err, STDERR_FILENO);
      int gone[2];
      if (options.outputReaderGone && ::pipe(gone) == 0) {
        ::close(gone[0]);
        ::dup2(gone[1], STDOUT_FILENO);
        ::close(gone[1]);
      }
    }
    if (options.fileSizeLimit) {
      const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.addressSpaceLimit) {
      const rlimit limit{*options.addressSpaceLimit, *options.addressSpaceLimit};
      ::setrlimit(RLIMIT_AS, &limit);
    }
    if (options.startGate >= 0) {
      char ignored = 0;
      while (::read(options.startGate, &ignored, 1) < 0 && errno == EINTR) {
      }
      ::close(options.startGate);
    }
    // Last, once every file of the test's own is open.
    if (user && !become(*user)) ::_exit(126);
    ::execvpe(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  if (options.holdInputOpen) {
    ::signal(SIGPIPE, SIG_IGN);  // a program that ends early must not end the test with it
    ::close(inputPipe[0]);
    if (options.input) {
      for (std::size_t done = 0; done < options.input->size();) {
        const ssize_t n = ::write(inputPipe[1], options.input->data() + done, options.input->size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
    }
  }

  return RunningProgram(options, child, options.holdInputOpen ? inputPipe[1] : -1, scratch, started);
}

RunningProgram::RunningProgram(RunOptions options, pid_t child, int inputWriter, fs::path scratch,
                               std::chrono::steady_clock::time_point started)
    : options_(std::move(options)),
      child_(child),
      inputWriter_(inputWriter),
      scratch_(std::move(scratch)),
      started_(started) {}

RunningProgram::RunningProgram(RunningProgram&& other) noexcept
    : options_(std::move(other.options_)),
      child_(std::exchange(other.child_, -1)),
      inputWriter_(std::exchange(other.inputWriter_, -1)),
      scratch_(std::move(other.scratch_)),
      started_(other.started_) {}

// A run never finished (a test that failed early) is ended and its files removed.
RunningProgram::~RunningProgram() {
  if (child_ > 0) {
    ::kill(-child_, SIGKILL);
    int status = 0;
    ::waitpid(child_, &status, 0);
  }
  if (inputWriter_ >= 0) ::close(inputWriter_);
  std::error_code ignored;
  if (!scratch_.empty()) fs::remove_all(scratch_, ignored);
}

RunOutcome RunningProgram::finish() {
  const RunOptions& options = options_;
  const pid_t child = std::exchange(child_, -1);
  const auto started = started_;
  RunOutcome outcome;
  const auto deadline = started + options.timeout;
  std::optional<std::chrono::steady_clock::time_point> signalled;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (options.signal != 0 && !signalled && std::chrono::steady_clock::now() >= started + options.signalDelay) {
      ::kill(child, options.signal);
      signalled = std::chrono::steady_clock::now();
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(-child, SIGKILL);
      ::waitpid(child, &status, 0);
      outcome.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const auto ended = std::chrono::steady_clock::now();
  if (inputWriter_ >= 0) ::close(std::exchange(inputWriter_, -1));
  outcome.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(ended - started);
  if (signalled) outcome.afterSignal = std::chrono::duration_cast<std::chrono::milliseconds>(ended - *signalled);
  // libfaketime leaves a shared memory object and a semaphore named after the process behind.
  std::error_code ignored;
  fs::remove("/dev/shm/faketime_shm_" + std::to_string(child), ignored);
  fs::remove("/dev/shm/sem.faketime_sem_" + std::to_string(child), ignored);
  if (WIFEXITED(status)) outcome.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  outcome.output = slurp(scratch_ / "stdout");
  outcome.errors = slurp(scratch_ / "stderr");
  fs::remove_all(std::exchange(scratch_, {}), ignored);
  return outcome;
}

}  // namespace horalux::testing
