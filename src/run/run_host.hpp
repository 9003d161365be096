#pragma once
// What the run sequence needs from the process around it besides the console and the files:
// standard output for the failure report, standard error for a scheduler's diagnostic, whether
// the streams are the terminal, and the pause.
#include <string>
#include <string_view>

namespace horalux {

class RunHost {
 public:
  virtual ~RunHost() = default;
  // Standard output is the terminal the screen is shown on: what the run writes there goes
  // through the screen instead.
  [[nodiscard]] virtual bool outputIsTerminal() const = 0;
  [[nodiscard]] virtual bool inputIsTerminal() const = 0;
  [[nodiscard]] virtual bool errorIsTerminal() const = 0;
  // 0 when every byte went out, else the host's error code that stopped it (a full disk, a closed
  // pipe): errno on POSIX, a Windows code on Windows.
  virtual int writeOutput(std::string_view bytes) = 0;
  virtual void writeError(std::string_view bytes) = 0;
  // The short pause after "Hit any key to return to system"; reads no key.
  virtual void pause() = 0;
};

// Standard input, output and error of this process, by the host's own calls
// (posix_run_host.cpp, win32_run_host.cpp).
class ProcessRunHost final : public RunHost {
 public:
  ProcessRunHost();
  [[nodiscard]] bool outputIsTerminal() const override { return outputIsTerminal_; }
  [[nodiscard]] bool inputIsTerminal() const override { return inputIsTerminal_; }
  [[nodiscard]] bool errorIsTerminal() const override { return errorIsTerminal_; }
  int writeOutput(std::string_view bytes) override;
  void writeError(std::string_view bytes) override;
  void pause() override;

 private:
  bool outputIsTerminal_;
  bool inputIsTerminal_;
  bool errorIsTerminal_;
};

// Standard input, output and error that are closed at start are opened on /dev/null, so that no
// file the program opens later can take their place.
void reopenClosedStandardStreams() noexcept;

}  // namespace horalux
