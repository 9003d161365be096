#pragma once
// The reading rules taken one byte at a time, with nothing clever: what the reader must give.
// The reader's differential test and the fuzz checks hold it to this.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace horalux::testing {

class ReaderModel {
 public:
  explicit ReaderModel(std::string_view bytes) : bytes_(bytes) {}

  // nullopt where the reader fails with "Input past end of file".
  std::optional<std::string> readField();
  std::optional<std::string> readLine();
  [[nodiscard]] bool dataRemain() const { return !ended_; }
  // Bytes of the input consumed so far (a byte put back counts as consumed).
  [[nodiscard]] std::size_t consumed() const { return next_; }

 private:
  static constexpr int End = -1;
  int take();
  void putBack(int c) { putBack_ = c; }
  void takeLineFeedAfterCr();
  void keep(std::string& text, int c) const;

  std::string_view bytes_;
  std::size_t next_ = 0;
  bool ended_ = false;
  std::optional<int> putBack_;
};

}  // namespace horalux::testing
