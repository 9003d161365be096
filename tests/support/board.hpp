#pragma once
// A temporary directory standing for drive C: of a board (or any tree a file test needs), and
// running the built program in it as an operator or a scheduler would: no controlling terminal,
// its own session.
#include <sys/types.h>
#include <chrono>
#include <filesystem>
#include <optional>

#include <string>
#include <vector>

namespace horalux::testing {

struct RunOptions {
  std::vector<std::string> arguments;  // the program's, after its name
  // Bytes given on standard input; nullopt runs with standard input on /dev/null.
  std::optional<std::string> input;
  // Standard input opened on this file instead (a device such as /dev/zero).
  std::optional<std::filesystem::path> inputFile;
  bool closeInput = false;  // standard input closed altogether
  // Local time the clock is frozen at ("YYYY-MM-DD hh:mm:ss"), through libfaketime.
  std::optional<std::string> fakeTime = "1997-01-03 09:30:00";
  std::vector<std::string> extraEnvironment;  // NAME=value
  std::chrono::seconds timeout{60};
  // Standard input is a pipe that stays open after the input bytes until the program ends, as
  // an operator who types nothing more.
  bool holdInputOpen = false;
  bool closeOutput = false;       // standard output and error closed altogether
  bool outputReaderGone = false;  // standard output a pipe whose reader has gone already
  // Largest file the program may write (RLIMIT_FSIZE): a write beyond it fails as on a full disk
  // (the program ignores SIGXFSZ, which would otherwise end it). It bounds the captured standard
  // output and error too.
  std::optional<unsigned long long> fileSizeLimit;
  // Largest address space the program may map, in bytes (RLIMIT_AS, as `ulimit -v` sets it).
  std::optional<unsigned long long> addressSpaceLimit;
  // A signal sent to the program after the delay (0: none).
  int signal = 0;
  std::chrono::milliseconds signalDelay{0};
  // A descriptor the started program reads one byte from before it executes, so that runs
  // started one after the other begin together when the bytes are written (-1: none).
  int startGate = -1;
  // Run as a user who is not root: as "nobody" when the tests run as root (as CI does), who could
  // read a file of mode 000; otherwise as the test's own user. That user starts a copy of the
  // program in a directory anyone can reach; the board's directories must let it search them.
  bool asOtherUser = false;
};

struct RunOutcome {
  int exitStatus = -1;  // -1 when ended by a signal
  int signal = 0;
  bool timedOut = false;
  std::string output;  // standard output
  std::string errors;  // standard error
  std::chrono::milliseconds elapsed{0};
  std::chrono::milliseconds afterSignal{-1};  // from sending the signal to the end; -1 if none sent
};

// A run of the program that has been started and not yet waited for.
class RunningProgram {
 public:
  RunningProgram(RunningProgram&& other) noexcept;
  RunningProgram& operator=(RunningProgram&&) = delete;
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  ~RunningProgram();

  // Waits for the end (killing the run at the options' timeout) and collects what it left.
  RunOutcome finish();

 private:
  friend class Board;
  RunningProgram(RunOptions options, pid_t child, int inputWriter, std::filesystem::path scratch,
                 std::chrono::steady_clock::time_point started);

  RunOptions options_;
  pid_t child_;
  int inputWriter_;  // the input pipe's end kept open, or -1
  std::filesystem::path scratch_;
  std::chrono::steady_clock::time_point started_;
};

class Board {
 public:
  Board();
  ~Board();
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  [[nodiscard]] const std::filesystem::path& root() const { return root_; }
  [[nodiscard]] std::filesystem::path path(const std::string& relative) const { return root_ / relative; }

  void makeDirectories(const std::string& relative) const;
  void write(const std::string& relative, const std::string& bytes) const;
  [[nodiscard]] std::optional<std::string> read(const std::string& relative) const;
  [[nodiscard]] bool exists(const std::string& relative) const;

  // SF/WORK, SF/DISPLAY and SF/WORK/HORALUX.CFG with the given values (four CR LF lines).
  void writeStandardSettings(const std::string& bulletinName = "HOURS",
                             const std::string& workDirectory = "C:\\SF\\WORK",
                             const std::string& displayDirectory = "C:\\SF\\DISPLAY") const;

  // Every file below the root, relative, sorted: to see that no temporary file is left.
  [[nodiscard]] std::vector<std::string> files() const;
  // The entry names of one directory, sorted.
  [[nodiscard]] std::vector<std::string> entries(const std::string& relative = "") const;

  // Several threads may run the program on one board at once.
  RunOutcome run(const RunOptions& options = {}) const;
  // Starts the program and returns at once; several runs started from one thread go side by
  // side. (A process under qemu-user that forks from several threads may hang its children.)
  [[nodiscard]] RunningProgram start(const RunOptions& options = {}) const;

 private:
  std::filesystem::path root_;
};

// A new directory of mode 0700 named by PATTERN, whose name ends in XXXXXX (mkdtemp); a failure
// throws, naming the directory and the reason.
[[nodiscard]] std::filesystem::path makeScratchDirectory(const std::filesystem::path& pattern);

// The path of the built program under test.
[[nodiscard]] std::string programPath();
// Whether that program is the Windows build's (run under wine): the tests of what wine cannot
// show (other users, signals but Ctrl-C, Windows' sharing rules) leave it out.
[[nodiscard]] bool programIsForWindows();
// A host error a whole-program test provokes, as the host tells it: the last part the host looked
// up not there (a file, or the directory a page is written in), a directory on the way not there,
// a name with control characters not there (which Windows refuses as an invalid name), access
// refused, a file that another program holds open (Windows: a sharing violation), a file where a
// directory belongs, a pipe whose reader has gone.
enum class HostError {
  NameMissing,
  PathMissing,
  ControlsInName,
  AccessDenied,
  HeldElsewhere,
  NotADirectory,
  ReaderGone
};
// The words in parentheses that the program's diagnostic gives for it on the program's host: the
// C library's on POSIX ("(No such file or directory)" for every case but access refused),
// FormatMessageW's under the .exe, as wine words them ("(File not found)", "(Path not found)",
// "(Invalid name)", "(Access denied)", "(Sharing violation)"; Windows itself says "The system cannot find the file
// specified" and so on).
[[nodiscard]] std::string hostWords(HostError error);
// The same words without the parentheses, as a diagnostic gives them after a colon.
[[nodiscard]] std::string hostWordsAlone(HostError error);
// The command that starts it (or PROGRAM, a copy of it): on a cross build its emulator first,
// which then takes the environment's LD_PRELOAD (removed from environment) as its own -E.
[[nodiscard]] std::vector<std::string> programCommand(std::vector<std::string>& environment);
[[nodiscard]] std::vector<std::string> programCommand(std::vector<std::string>& environment,
                                                      const std::string& program);

// libfaketime's preload library, or empty when it is not installed.
[[nodiscard]] std::string faketimeLibrary();

// The bytes of a UTF-8 text in code page 437 (for the box and block characters the program uses).
[[nodiscard]] std::string cp437(const std::string& utf8);

// Standard error without its warnings about the log (the lines holding ": warning: "), for
// tests of what else a run says about a log that may also look suspect.
[[nodiscard]] std::string withoutWarnings(const std::string& errors);

}  // namespace horalux::testing
