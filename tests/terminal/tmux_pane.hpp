#pragma once
// The built program run in an 80 x 25 pane of a private tmux server, as an operator at a
// terminal runs it: the pane's shell records the terminal modes before and after and the exit
// status, and stays open so the screen can be read afterwards.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace horalux::testing {

class TmuxPane {
 public:
  [[nodiscard]] static bool available();

  // Started as from the pane's shell; in a session of its own (setsid), its standard streams
  // still the pane's terminal but no controlling terminal; or by a shell with job control, which
  // continues it in the background (bg) once it is stopped and waits for its end.
  enum class Session { Shell, Own, JobControl };

  // Starts the program with the given directory as drive C:, and the arguments after its name;
  // with an address-space limit in KiB (`ulimit -v`), when it is not 0.
  explicit TmuxPane(const std::filesystem::path& driveRoot, Session session = Session::Shell,
                    const std::vector<std::string>& arguments = {}, unsigned long addressSpaceKib = 0);
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // Typed text, and keys by their tmux names ("Enter", "C-c").
  void type(const std::string& text) const;
  void key(const std::string& name) const;

  // The 25 rows as shown, blanks at their ends dropped.
  [[nodiscard]] std::vector<std::string> rows() const;
  // The same with the colour sequences tmux keeps for each row.
  [[nodiscard]] std::vector<std::string> rowsWithColours() const;
  // 1-based row and column of the terminal cursor.
  [[nodiscard]] std::pair<int, int> cursor() const;
  // Waits until the row (1-based) starts with text; false on timeout.
  bool waitForRow(int row, const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

  // Waits for the program to end; false on timeout.
  bool waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;
  [[nodiscard]] int exitStatus() const;  // as the shell says it: 128 + n after signal n
  [[nodiscard]] pid_t programPid(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

  // The terminal modes (stty -g) before the program started, after it ended, and now.
  [[nodiscard]] std::string modesBefore() const;
  [[nodiscard]] std::string modesAfter() const;
  [[nodiscard]] std::string modesNow() const;
  [[nodiscard]] std::string ttyPath() const;
  // Bytes typed on the terminal that no one has read yet (whole lines, in the shell's modes).
  [[nodiscard]] int unreadInput() const;

 private:
  [[nodiscard]] std::string tmux(const std::vector<std::string>& arguments) const;
  [[nodiscard]] std::string waitForFile(const std::string& name, std::chrono::milliseconds timeout) const;

  std::filesystem::path scratch_;
  std::string socket_;
};

}  // namespace horalux::testing
