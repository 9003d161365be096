// The README and the manual page quote the program's diagnostics: every failure message they quote
// is one the program has, and what they say a run answers is what it answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "failure/run_failure.hpp"
#include "support/board.hpp"

namespace horalux::testing {
namespace {

namespace fs = std::filesystem;

std::string sourceFile(const std::string& relative) {
  std::ifstream in(fs::path(HORALUX_SOURCE_DIR) / relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The man page's text with its quotes and escapes as they read.
std::string manPageText() {
  std::string text = sourceFile("doc/horalux.1");
  for (const auto& [escape, plain] : std::vector<std::pair<std::string, std::string>>{
           {"\\(lq", "\""}, {"\\(rq", "\""}, {"\\(rs", "\\"}, {"\\(aq", "'"}, {"\\-", "-"}}) {
    for (std::size_t at = text.find(escape); at != std::string::npos; at = text.find(escape, at + plain.size())) {
      text.replace(at, escape.size(), plain);
    }
  }
  return text;
}

// Every message a failure report can hold, and every reason a line on standard error can give
// after a file's name.
std::set<std::string> failureMessages() {
  std::set<std::string> messages;
  for (int kind = 0; kind <= static_cast<int>(FailureKind::OutOfMemory); ++kind) {
    messages.emplace(RunFailure{static_cast<FailureKind>(kind)}.message());
  }
  return messages;
}

std::set<std::string> fileReasons() {
  std::set<std::string> reasons = failureMessages();
  for (const FailureCause cause :
       {FailureCause::NotPlainFile, FailureCause::IoError, FailureCause::ForeignLink, FailureCause::KeptFile}) {
    reasons.emplace(RunFailure{FailureKind::PathFileAccessError, cause}.reason());
  }
  // Why the settings file could not be read.
  reasons.insert({"the file holds fewer than four values", "its lines end with LF alone"});
  return reasons;
}

const std::set<std::string> Steps = {"askSettings", "writeSettings", "scanCallerLog", "scaleChart", "writeBulletins"};

// The reason without the host's own words in parentheses that may follow it.
std::string withoutHostWords(const std::string& reason) {
  const auto open = reason.find(" (");
  return open == std::string::npos ? reason : reason.substr(0, open);
}

TEST(DocsDiagnostics, EveryQuotedFailureReportIsTheProgramsOwn) {
  const auto messages = failureMessages();
  const std::regex report(R"([`"]([A-Z][A-Za-z/ ]+) in ([a-z][A-Za-z]+)[`"])");
  for (const auto& [name, text] : {std::pair{"README.md", sourceFile("README.md")}, {"horalux.1", manPageText()}}) {
    int quoted = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), report); it != std::sregex_iterator(); ++it) {
      const std::string message = (*it)[1];
      const std::string step = (*it)[2];
      SCOPED_TRACE(std::string(name) + ": " + it->str());
      EXPECT_TRUE(messages.contains(message)) << "no failure has the message '" << message << "'";
      EXPECT_TRUE(Steps.contains(step)) << "no step is called '" << step << "'";
      ++quoted;
    }
    EXPECT_GT(quoted, 3) << name;
  }
}

TEST(DocsDiagnostics, EveryReasonQuotedAfterAFileIsTheProgramsOwn) {
  const auto reasons = fileReasons();
  const std::string readme = sourceFile("README.md");
  const std::string manPage = sourceFile("doc/horalux.1");
  // README: `CALLERS.LOG: reason`, `HOURS.BBS: reason`, and "horalux: C:\...: reason" lines;
  // the manual page: .IB file ": reason" entries.
  const std::vector<std::tuple<std::string, std::string, std::regex>> sources = {
      {"README's Troubleshooting", readme, std::regex(R"(`(?:CALLERS\.LOG|HOURS\.BBS|HORALUX\.CFG): ([^`.][^`]*)`)")},
      {"README's example lines", readme, std::regex(R"(\nhoralux: C:\\[A-Z\\.]+: ((?!warning: )[^\n]+))")},
      {"the manual page's DIAGNOSTICS", manPage, std::regex(R"(\n\.IB (?:file|settings) ": ([^"]+)\")")},
  };
  for (const auto& [name, text, pattern] : sources) {
    int quoted = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
      const std::string reason = withoutHostWords((*it)[1]);
      EXPECT_TRUE(reasons.contains(reason)) << it->str() << ": the program gives no reason '" << reason << "'";
      ++quoted;
    }
    EXPECT_GT(quoted, 1) << name;
  }
}

// A caller log that is a directory: the docs' row for it gives the reason the program gives.
TEST(DocsDiagnostics, ALogThatIsADirectoryReadsAsTheDocsSay) {
  Board board;
  board.writeStandardSettings();
  board.makeDirectories("SF/WORK/CALLERS.LOG");
  const auto run = board.run();
  EXPECT_EQ(run.exitStatus, 1);
  const std::string prefix = "horalux: C:\\SF\\WORK\\CALLERS.LOG: ";
  ASSERT_TRUE(run.errors.starts_with(prefix)) << run.errors;
  const std::string reason = withoutHostWords(run.errors.substr(prefix.size(), run.errors.find('\n') - prefix.size()));

  // The Troubleshooting row that names a directory names that reason.
  const std::string readme = sourceFile("README.md");
  const std::regex row(R"(\n\| `CALLERS\.LOG: ([^`]+)`[^\n]*CALLERS\.LOG` is a directory)");
  std::smatch found;
  ASSERT_TRUE(std::regex_search(readme, found, row)) << "no Troubleshooting row for a log that is a directory";
  EXPECT_EQ(withoutHostWords(found[1]), reason);
  // The manual page says so where it speaks of plain files.
  EXPECT_NE(manPageText().find("directory gives \"" + reason + "\""), std::string::npos);
}

}  // namespace
}  // namespace horalux::testing
