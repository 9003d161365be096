/*
 * Runs the program in a detached tmux session and learns about it by two ways: tmux commands for
 * screen, cursor and keys, and small files in a scratch folder for process id, terminal modes and
 * exit status. The constructor builds one shell script that writes those files around the run, and
 * the waiting methods poll for them. The script moves "status" into place last, so once
 * waitForExit returns true the modes in "after" are already written. The methods keep no copy of
 * the screen: each call to tmux starts a new client on the same socket.
 */
#include "tmux_pane.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/board.hpp"

namespace horalux::testing {

namespace fs = std::filesystem;

namespace {

// A status of -1 means the child did not exit by itself, for example because a signal ended it;
// 127 is also what the child returns when the command cannot be executed.
struct Command {
  int status = -1;
  std::string output;
};

// The output is read only when asked for: a command that starts the tmux server must not hand
// it the pipe, or the pipe would never see its end.
Command runCommand(const std::vector<std::string>& arguments, bool captured = true) {
  // The pipe is made even when nothing is captured: the child then closes both ends, and the read
  // below sees the end at once.
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(captured ? out[1] : null, STDOUT_FILENO);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    ::unsetenv("TMUX");
    std::vector<char*> argv;
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  Command result;
  char buffer[4096];
  // Read to the end before waitpid: a child with more output than the pipe holds would block on
  // writing and never exit.
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    result.output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Makes one shell word of any text. A quote inside closes the word, adds an escaped quote and
// opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
  std::string q = "'";
  for (const char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

}  // namespace

bool TmuxPane::available() { return runCommand({"tmux", "-V"}).status == 0; }

TmuxPane::TmuxPane(const fs::path& driveRoot, Session session, const std::vector<std::string>& arguments,
                   unsigned long addressSpaceKib) {
  // mkdtemp replaces the X's in place, so the string must be writable and holds the real folder
  // name afterwards.
  std::string pattern = (fs::temp_directory_path() / "horalux-tty-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  scratch_ = pattern;
  // The server's socket lies in the scratch folder, so that it goes with it.
  socket_ = (scratch_ / "tmux.socket").string();

  // Without the status line the pane has all 25 rows of the window.
  std::ofstream(scratch_ / "tmux.conf") << "set -g status off\n";
  const std::string s = scratch_.string();
  // With -w, setsid waits for the program even if it has to fork, so the shell's $? is the
  // program's status.
  const std::string launcher = session == Session::Own ? "setsid -w " : "";
  std::string limit;
  // The limit is set in the inner sh just before its exec, so it binds the program and not the
  // pane's shell.
  if (addressSpaceKib != 0) {
    limit = "ulimit -v ";
    limit += std::to_string(addressSpaceKib);
    limit += "; ";
  }
  const std::string jobControl = session == Session::JobControl ? "set -m; " : "";
  // A stopped job (status 128 + SIGTSTP) goes on behind the shell; its status is the one at its end.
  const std::string thenBackground =
      session == Session::JobControl ? "; s=$?; if [ $s -eq 148 ]; then bg %1; wait %1; s=$?; fi; (exit $s)" : "";
  std::string programArguments;
  // Appended piece by piece: g++ 12 takes `" " + quoted(...)` for an overlapping copy (-Wrestrict).
  for (const auto& argument : arguments) {
    // These words end up in "$@" of the inner sh, whose $0 is the path of the pid file.
    programArguments += ' ';
    programArguments += quoted(argument);
  }
  // Another build's program under its launcher (make test-windows: the .exe under wine).
  const char* emulator = std::getenv("HORALUX_TEST_LAUNCHER");
  const std::string emulatorWord = emulator != nullptr && *emulator != '\0' ? quoted(emulator) + " " : "";
  // The pane's shell survives Ctrl-C and Ctrl-\ (the program does not: they reach it as the
  // default signals), writes the exit status last, and keeps the pane open.
  // Its own messages ("Terminated") go nowhere, so that only the program writes on the screen.
  const std::string script =
      "trap true INT QUIT; exec 3>&2 2>/dev/null; cd " + quoted(driveRoot.string()) + " && stty -g > " +
      quoted(s + "/before") + "; " + jobControl + "sh -c 'echo $$ > \"$0\"; " + limit + "exec " + launcher +
      "\"$@\" 2>&3 3>&-' " + quoted(s + "/pid") + " " + emulatorWord + quoted(programPath()) + programArguments +
      thenBackground + "; echo $? > " + quoted(s + "/status.part") + "; stty -g > " + quoted(s + "/after") + "; mv " +
      quoted(s + "/status.part") + " " + quoted(s + "/status") + "; exec sleep 600";
  // With -d the command returns once the session exists, so its status tells nothing about the
  // program's own start.
  const auto started = runCommand({"env", "ASAN_OPTIONS=detect_leaks=0", "LANG=C.UTF-8", "tmux", "-S", socket_, "-f",
                                   s + "/tmux.conf", "new-session", "-d", "-x", "80", "-y", "25", "sh", "-c", script},
                                  false);
  if (started.status != 0) throw std::runtime_error("tmux new-session failed");
}

// The server goes first, as its socket lies in the folder removed next; the error_code keeps a
// failed removal from throwing.
TmuxPane::~TmuxPane() {
  runCommand({"tmux", "-S", socket_, "kill-server"}, false);
  std::error_code ignored;
  fs::remove_all(scratch_, ignored);
}

std::string TmuxPane::tmux(const std::vector<std::string>& arguments) const {
  std::vector<std::string> command = {"tmux", "-S", socket_};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return runCommand(command).output;
}

// With -l the text is sent letter by letter: "Enter" is five characters here, but one key in
// key().
void TmuxPane::type(const std::string& text) const { (void)tmux({"send-keys", "-l", text}); }
void TmuxPane::key(const std::string& name) const { (void)tmux({"send-keys", name}); }

std::vector<std::string> TmuxPane::rows() const {
  auto result = lines(tmux({"capture-pane", "-p"}));
  // For a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
  for (auto& row : result) row.erase(row.find_last_not_of(' ') + 1);
  // Padding lets callers index rows 0 to 24 even if tmux printed fewer lines or none.
  result.resize(25);
  return result;
}

std::vector<std::string> TmuxPane::rowsWithColours() const {
  auto result = lines(tmux({"capture-pane", "-p", "-e", "-N"}));
  result.resize(25);
  return result;
}

std::pair<int, int> TmuxPane::cursor() const {
  std::istringstream in(tmux({"display-message", "-p", "#{cursor_y} #{cursor_x}"}));
  // tmux counts from 0. If it printed nothing, both stay -1 and the result is {0, 0}, which is no
  // real position.
  int y = -1, x = -1;
  in >> y >> x;
  return {y + 1, x + 1};
}

bool TmuxPane::waitForRow(int row, const std::string& text, std::chrono::milliseconds timeout) const {
  // Rows are read without the blanks at their ends.
  const std::string wanted = text.substr(0, text.find_last_not_of(' ') + 1);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    // Only the beginning must match, so a prompt is also found once an answer stands behind it.
    if (rows()[static_cast<std::size_t>(row - 1)].starts_with(wanted)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

std::string TmuxPane::waitForFile(const std::string& name, std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    if (fs::exists(scratch_ / name)) {
      auto content = slurp(scratch_ / name);
      // The shell creates a file before the command fills it, so an empty one counts as not yet
      // written.
      if (!content.empty()) return content;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < deadline);
  return {};
}

bool TmuxPane::waitForExit(std::chrono::milliseconds timeout) const { return !waitForFile("status", timeout).empty(); }

int TmuxPane::exitStatus() const {
  // A zero timeout still looks once, so this gives -1 while the program runs.
  const auto text = waitForFile("status", std::chrono::milliseconds(0));
  return text.empty() ? -1 : std::stoi(text);
}

pid_t TmuxPane::programPid(std::chrono::milliseconds timeout) const {
  // The inner sh writes its own id and then uses exec, which keeps that id for what it starts.
  const auto text = waitForFile("pid", timeout);
  return text.empty() ? -1 : static_cast<pid_t>(std::stol(text));
}

std::string TmuxPane::modesBefore() const { return waitForFile("before", std::chrono::seconds(10)); }
std::string TmuxPane::modesAfter() const { return waitForFile("after", std::chrono::seconds(10)); }

std::string TmuxPane::ttyPath() const {
  auto path = tmux({"display-message", "-p", "#{pane_tty}"});
  while (!path.empty() && path.back() == '\n') path.pop_back();
  return path;
}

int TmuxPane::unreadInput() const {
  // O_NOCTTY keeps the pane's terminal from becoming the controlling terminal of the test process.
  const int tty = ::open(ttyPath().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (tty < 0) return -1;
  int count = -1;
  if (::ioctl(tty, FIONREAD, &count) != 0) count = -1;
  ::close(tty);
  return count;
}

std::string TmuxPane::modesNow() const {
  const std::string tty = ttyPath();
  // stty reports on its standard input, hence the redirection. The line end stays in the output,
  // as in the "before" and "after" files, so the strings compare equal.
  return runCommand({"sh", "-c", "stty -g < " + quoted(tty)}).output;
}

}  // namespace horalux::testing
