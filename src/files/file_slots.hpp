#pragma once
// The numbered file slots. The program uses slot 1 only; a slot holds one open file at a time.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "failure/run_failure.hpp"
#include "files/dos_drive.hpp"
#include "files/text_reader.hpp"
#include "files/text_writer.hpp"

namespace horalux {

class FileSlots {
 public:
  // Slots are numbered 1 to SlotCount; any other number gives "Bad file name or number".
  static constexpr int SlotCount = 15;

  explicit FileSlots(const DosDrive& drive);
  ~FileSlots();  // discards an unfinished writer: its target stays as it was
  FileSlots(const FileSlots&) = delete;
  FileSlots& operator=(const FileSlots&) = delete;

  // The returned pointer stays valid until the slot is closed.
  [[nodiscard]] Result<TextReader*> openReader(std::string_view name, int slot = 1);
  [[nodiscard]] Result<TextWriter*> openWriter(std::string_view name, int slot = 1);
  // What openWriter would meet on name in slot (the name, the slot, the display directory, a
  // target that may not be replaced), found without creating or opening any file.
  [[nodiscard]] Result<void> checkWriter(std::string_view name, int slot = 1);

  // Whether the DOS name, looked up as for reading (links followed), is the file of this identity;
  // false when it is not there. Opens nothing.
  [[nodiscard]] bool namesFile(std::string_view name, const FileIdentity& identity) const;

  // Whether the DOS name is a directory on the drive, looked up as a file in it would be: "Path
  // not found" (noted as absent where the host said so) when it is not there or is no
  // directory; the name's own failure ("Bad file name") when it has no complete DOS form. The
  // empty name is the current directory. Opens nothing.
  [[nodiscard]] Result<void> findDirectory(std::string_view name) const;

  // Closes every open file; a writer is flushed, synced and renamed over its target, and that can
  // fail ("Disk full", "Path/File access error"). Every slot is free afterwards, whatever happened.
  [[nodiscard]] Result<void> closeAll();

  // Closes every open file without finishing any writer: an unfinished writer's temporary file
  // is removed and its target stays exactly as it was. For failure paths. Never fails.
  void discardAll() noexcept;

  // Whether a slot holds an open file (a writer closed by "Disk full" no longer does).
  [[nodiscard]] bool isOpen(int slot) const noexcept;

 private:
  struct Slot {
    std::string completeName;
    std::unique_ptr<TextReader> reader;
    std::unique_ptr<TextWriter> writer;
    [[nodiscard]] bool inUse() const noexcept { return reader || (writer && writer->isOpen()); }
  };

  [[nodiscard]] Result<Slot*> freeSlot(int slot);
  // Where a writer of name would go: its slot, complete name and host path.
  struct WriterPlace {
    Slot* slot;
    std::string completeName;
    std::filesystem::path hostPath;
  };
  [[nodiscard]] Result<WriterPlace> placeWriter(std::string_view name, int slot);

  const DosDrive& drive_;
  std::array<Slot, SlotCount> slots_;
};

}  // namespace horalux
