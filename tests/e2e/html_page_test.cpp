// --html FILE: the run writes its bulletins as before, then the web page to FILE, a host path;
// a page that cannot be written leaves the bulletins written and says so.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "support/board.hpp"
#include "support/bulletin_reading.hpp"
#include "support/record_model.hpp"

namespace horalux::testing {
namespace {

namespace fs = std::filesystem;

// The sample board's bulletins at this time are tests/shipped/expected.
const RunOptions SampleRun{
    .arguments = {"--html", "out.html"}, .fakeTime = "2026-10-27 04:00:00", .extraEnvironment = {"TZ=UTC"}};

void copySampleBoard(const Board& board) {
  // Both directories exist, so the contents of "board" land directly in the root. The run works on
  // this copy and leaves the source tree unchanged.
  fs::copy(fs::path(HORALUX_SOURCE_DIR) / "examples" / "board", board.root(), fs::copy_options::recursive);
}

// A board ready to run, its log of one call at 10, with a former plain bulletin.
void writeOneCallBoard(const Board& board) {
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "10").bytes());
  // Callers look for the count " 1" at hour 10 in this file afterwards, which the former text
  // cannot give, so they can tell that the bulletin was really rewritten.
  board.write("SF/DISPLAY/HOURS.BBS", "former\r\n");
}

std::string expectedBulletin(const std::string& name) {
  // Binary mode keeps CR LF pairs as they are on each platform. A file that cannot be opened gives
  // an empty string, which then fails the comparison with the bulletin.
  std::ifstream file(fs::path(HORALUX_SOURCE_DIR) / "tests" / "shipped" / "expected" / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

struct TableRow {
  int hour;
  long calls;
  // Kept as text so that the rounding to one decimal is compared exactly as the page shows it.
  std::string share;
};

// The page's table of hours, read back.
std::vector<TableRow> tableOf(const std::string& page) {
  // The heading must be two digits, so the row headed "Total" is not taken. A row in another form
  // is passed over silently, which is why callers check for 24 rows before they index.
  static const std::regex row(R"(<tr><th scope="row">(\d\d)</th><td>(\d+)</td><td>(\d+\.\d)</td></tr>)");
  std::vector<TableRow> rows;
  for (std::sregex_iterator it(page.begin(), page.end(), row), end; it != end; ++it) {
    // stoi reads in base 10, so a leading zero does no harm: "08" gives 8.
    rows.push_back({std::stoi((*it)[1]), std::stol((*it)[2]), (*it)[3]});
  }
  return rows;
}

TEST(HtmlPageRun, SampleBoardGetsItsBulletinsAsBeforeAndThePage) {
  Board board;
  copySampleBoard(board);
  // The fixed clock and time zone make the result repeatable, so the bulletins can be compared
  // with stored files and the page with a known time.
  const auto outcome = board.run(SampleRun);
  ASSERT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(outcome.errors, "");
  EXPECT_EQ(board.read("SF/DISPLAY/HOURS.BBS"), expectedBulletin("HOURS.BBS"));
  EXPECT_EQ(board.read("SF/DISPLAY/HOURS.CLR"), expectedBulletin("HOURS.CLR"));

  const auto page = board.read("out.html");
  ASSERT_TRUE(page);
  EXPECT_NE(page->find("<title>Cedar Hollow BBS calls by hour</title>"), std::string::npos);
  // The table's numbers are the log's, counted here by the plain model of the record rules.
  const auto log = *board.read("SF/WORK/CALLERS.LOG");
  // Counted from the same log by separate code, so an error in the program's scan does not carry
  // over into the expected numbers.
  const auto model = modelScan(log);
  const auto rows = tableOf(*page);
  ASSERT_EQ(rows.size(), 24u);
  long total = 0;
  for (int hour = 0; hour < 24; ++hour) {
    // Rows must come in the order 00 to 23, with hours that had no calls present as well.
    EXPECT_EQ(rows[static_cast<std::size_t>(hour)].hour, hour);
    EXPECT_EQ(rows[static_cast<std::size_t>(hour)].calls, model.records.calls[static_cast<std::size_t>(hour)]) << hour;
    total += model.records.calls[static_cast<std::size_t>(hour)];
  }
  EXPECT_NE(page->find("<th scope=\"row\">Total</th><td>" + std::to_string(total) + "</td>"), std::string::npos);
  // Both entries are searched for as one string, so they must follow each other directly, first
  // caller before last. The casts print the numbers as whole ones.
  EXPECT_NE(page->find("<dt>First caller</dt><dd>" + std::to_string(static_cast<long>(model.records.firstCaller)) +
                       "</dd>\n<dt>Last caller</dt><dd>" + std::to_string(static_cast<long>(model.records.lastCaller)) +
                       "</dd>"),
            std::string::npos);
  // The log covers the calls since its header's date and time; the run's time is the page's.
  EXPECT_NE(page->find("<dd>the calls since " + model.logStartDate + " " + model.logStartTime +
                       ", the date and time of its header</dd>"),
            std::string::npos);
  EXPECT_NE(page->find("<time datetime=\"2026-10-27T04:00:00\">"), std::string::npos);
  EXPECT_LT(page->size(), 64u * 1024);
  // The complete listing also shows that no temporary file stays beside the page. The .keep file
  // in the next listing comes from the sample board.
  EXPECT_EQ(board.entries(), (std::vector<std::string>{"SF", "out.html"}));
  EXPECT_EQ(board.entries("SF/DISPLAY"), (std::vector<std::string>{".keep", "HOURS.BBS", "HOURS.CLR"}));
}

TEST(HtmlPageRun, TableShowsTheCountTheBulletinCallsLarge) {
  Board board;
  board.writeStandardSettings();
  CallerLog log;
  // 150 calls at hour 10 and, below, one at 11 make 151. The shares are then 150/151 = 99.34
  // percent, shown as 99.3, and 1/151 = 0.66 percent, shown as 0.7.
  for (int caller = 1; caller <= 150; ++caller) log.record(caller, "10");
  board.write("SF/WORK/CALLERS.LOG", log.record(151, "11").bytes());
  const auto outcome = board.run({.arguments = {"--html", "out.html"}});
  ASSERT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
  // The bulletin's cell has given up the number for "LG", while the page still has to show 150.
  EXPECT_EQ(readBulletin(*board.read("SF/DISPLAY/HOURS.BBS")).countCells[10], "LG");
  const auto rows = tableOf(*board.read("out.html"));
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(rows[10].calls, 150);
  EXPECT_EQ(rows[10].share, "99.3");
  EXPECT_EQ(rows[11].share, "0.7");
}

TEST(HtmlPageRun, FileIsAHostPathAbsoluteOrRelativeToTheStart) {
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "10").bytes());
  board.makeDirectories("www/stats");
  // One relative and one absolute path, with mixed case in the second, so that any conversion to a
  // DOS name would show in the listings below.
  for (const std::string& file : {std::string("www/stats/hours.html"), board.path("www/Abs.HTML").string()}) {
    SCOPED_TRACE(file);
    const auto outcome = board.run({.arguments = {"--html", file}});
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.errors;
    // The program starts in the board's root, so a relative path is looked up there.
    ASSERT_TRUE(fs::exists(fs::path(file).is_absolute() ? fs::path(file) : board.path(file)));
  }
  // Spelled as given: no DOS name, no upper case.
  EXPECT_EQ(board.entries("www"), (std::vector<std::string>{"Abs.HTML", "stats"}));
  EXPECT_EQ(board.entries("www/stats"), (std::vector<std::string>{"hours.html"}));
}

TEST(HtmlPageRun, ReplacesTheFormerPageKeepingItsMode) {
  if (programIsForWindows()) GTEST_SKIP() << "permission bits: Windows keeps a file's attributes instead";
  Board board;
  board.writeStandardSettings();
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "10").bytes());
  // If the old file were overwritten without being cut to length, a tail of x would remain and the
  // check for the closing tag would fail.
  board.write("out.html", std::string(100000, 'x'));  // longer than the new page
  // 0640 differs from the 0644 that a new file gets under the common umask 022, so a page created
  // afresh with default permissions would be noticed.
  ASSERT_EQ(::chmod(board.path("out.html").c_str(), 0640), 0);
  const auto outcome = board.run({.arguments = {"--html", "out.html"}});
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.errors;
  const auto page = board.read("out.html");
  EXPECT_TRUE(page->starts_with("<!DOCTYPE html>") && page->ends_with("</html>\n"));
  struct stat status {};
  ASSERT_EQ(::stat(board.path("out.html").c_str(), &status), 0);
  // The mask drops the file type bits: 0100640 & 07777 is 0640.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// The bulletins are written; the page's failure is reported on standard error alone.
TEST(HtmlPageRun, PageThatCannotBeWrittenLeavesTheBulletinsWritten) {
  struct Case {
    std::string file;
    std::string reason;
  };
  const Case cases[] = {
      {"nowhere/out.html",
       "Path not found " + hostWords(HostError::NameMissing)},  // a missing directory is not created
      {"readonly.html", "Path/File access error"},              // a file without write permission
      {"SF", "Path/File access error"},                         // a directory
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case gets a new board, because the run before has already replaced the former
    // bulletins.
    Board board;
    writeOneCallBoard(board);
    board.write("SF/DISPLAY/HOURS.CLR", "former\r\n");
    board.write("readonly.html", "former page");
    ASSERT_EQ(::chmod(board.path("readonly.html").c_str(), 0444), 0);

    const auto outcome = board.run({.arguments = {"--html", c.file}});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.output, "");
    // Compared whole, so no second line may follow, and the file is named as it was given on the
    // command line, not as a DOS path.
    EXPECT_EQ(outcome.errors, "horalux: " + c.file + ": " + c.reason + "\n");
    EXPECT_EQ(readBulletin(*board.read("SF/DISPLAY/HOURS.BBS")).countCells[10], " 1");
    // Without its colour codes the colour bulletin equals the plain one plus one more line end.
    // The former text in both files could not meet this, so both were rewritten.
    EXPECT_EQ(withoutColours(*board.read("SF/DISPLAY/HOURS.CLR")), *board.read("SF/DISPLAY/HOURS.BBS") + "\r\n");
    EXPECT_EQ(board.read("readonly.html"), "former page");
    EXPECT_FALSE(board.exists("nowhere"));
    // Neither the missing directory nor a half-written page may be left in the root.
    EXPECT_EQ(board.entries(), (std::vector<std::string>{"SF", "readonly.html"}));
    EXPECT_EQ(board.entries("SF/DISPLAY"), (std::vector<std::string>{"HOURS.BBS", "HOURS.CLR"}));
  }
}

// A page named like one of the board's own files (also through a link) is refused:
// that file stays as it was, the bulletins are written, status 1.
TEST(HtmlPageRun, PageOverOneOfTheBoardsFilesIsRefused) {
  struct Case {
    std::string file;
    std::string boardFile;
  };
  // The cases cover a file the run reads, the settings, and both bulletins it writes. HOURS.CLR
  // does not exist before the run, so that clash concerns a file the run itself creates.
  const Case cases[] = {
      {"SF/WORK/CALLERS.LOG", "C:\\SF\\WORK\\CALLERS.LOG"},
      {"SF/WORK/HORALUX.CFG", "C:\\SF\\WORK\\HORALUX.CFG"},
      {"SF/DISPLAY/HOURS.CLR", "C:\\SF\\DISPLAY\\HOURS.CLR"},
      {"link.html", "C:\\SF\\DISPLAY\\HOURS.BBS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Board board;
    writeOneCallBoard(board);
    // A relative link target is resolved from the link's own directory, here the root, so it
    // reaches the board's plain bulletin.
    std::filesystem::create_symlink("SF/DISPLAY/HOURS.BBS", board.path("link.html"));
    const auto log = board.read("SF/WORK/CALLERS.LOG");
    const auto settings = board.read("SF/WORK/HORALUX.CFG");

    const auto outcome = board.run({.arguments = {"--html", c.file}});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(outcome.errors,
              "horalux: " + c.file + ": is the board's " + c.boardFile + ", which the page would replace\n");
    EXPECT_EQ(board.read("SF/WORK/CALLERS.LOG"), log);
    EXPECT_EQ(board.read("SF/WORK/HORALUX.CFG"), settings);
    // In the link case this is the file the page would have replaced, so a readable count of 1
    // shows that it still holds the bulletin.
    EXPECT_EQ(readBulletin(*board.read("SF/DISPLAY/HOURS.BBS")).countCells[10], " 1");
    EXPECT_TRUE(board.exists("SF/DISPLAY/HOURS.CLR"));
  }
}

TEST(HtmlPageRun, RunWithoutBulletinsWritesNoPage) {
  struct Case {
    const char* name;
    std::string log;  // empty: no log
    std::string displayDirectory;
    int status;
  };
  const Case cases[] = {
      {"MissingLog", "", "C:\\SF\\DISPLAY", 0},
      {"NoCallCounted", CallerLog().bytes(), "C:\\SF\\DISPLAY", 1},
      {"BulletinsFail", CallerLog().record(1, "10").bytes(), "C:\\SF\\NOWHERE", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Board board;
    board.writeStandardSettings("HOURS", "C:\\SF\\WORK", c.displayDirectory);
    // An empty string stands for no file at all. NoCallCounted therefore needs the bytes of a log
    // without records; as an empty string it would become a second MissingLog and end with status
    // 0.
    if (!c.log.empty()) board.write("SF/WORK/CALLERS.LOG", c.log);
    const auto outcome = board.run({.arguments = {"--html", "out.html"}});
    EXPECT_EQ(outcome.exitStatus, c.status);
    EXPECT_NE(outcome.output, "");  // the missing-log message or the failure report
    // The page's name must not appear in the errors either: without bulletins the page is not
    // attempted, so it is not reported as a failure of its own.
    EXPECT_EQ(outcome.errors.find("out.html"), std::string::npos) << outcome.errors;
    EXPECT_FALSE(board.exists("out.html"));
  }
}

TEST(HtmlPageRun, BoardNameWithMarkupShowsAsText) {
  Board board;
  board.writeStandardSettings();
  // Overwrites the standard settings with a board name that holds angle brackets, quotes and an
  // ampersand. It has no comma, since an unquoted one would split the line into two values.
  board.write("SF/WORK/HORALUX.CFG", "<script>alert(\"&\")</script>\r\nHOURS\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n");
  board.write("SF/WORK/CALLERS.LOG", CallerLog().record(1, "10").bytes());
  const auto outcome = board.run({.arguments = {"--html", "out.html"}});
  ASSERT_EQ(outcome.exitStatus, 0) << outcome.output << outcome.errors;
  const auto page = *board.read("out.html");
  // The ampersand has to be escaped once only: if it were replaced after the quotes, &quot; would
  // turn into &amp;quot;.
  EXPECT_NE(page.find("<title>&lt;script&gt;alert(&quot;&amp;&quot;)&lt;/script&gt; calls by hour</title>"),
            std::string::npos);
  // Searched without the closing bracket, so a script tag with attributes would be found too,
  // anywhere in the page and not just in the title.
  EXPECT_EQ(page.find("<script"), std::string::npos);
}

}  // namespace
}  // namespace horalux::testing
