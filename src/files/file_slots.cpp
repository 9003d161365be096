/*
 * Maps slot numbers to open text readers and writers, turning a DOS name into a host path through
 * the drive on the way. Opening runs in a fixed order: complete the name, pick a free slot, find
 * the host path, open the file, and only then fill the slot. A failure at any step therefore
 * leaves the slots as they were. Closing either finishes the writers or drops them unfinished.
 */
#include "files/file_slots.hpp"

#include <utility>

#include "files/dos_drive_host.hpp"
#include "files/dos_name.hpp"
#include "files/file_source.hpp"
#include "files/file_target.hpp"

namespace horalux {

FileSlots::FileSlots(const DosDrive& drive) : drive_(drive) {}

FileSlots::~FileSlots() { discardAll(); }

bool FileSlots::isOpen(int slot) const noexcept {
  // The range is tested before the index is formed: slot 1 reads element 0, slot 15 element 14,
  // while 0 and 16 give false.
  return slot >= 1 && slot <= SlotCount && slots_[static_cast<std::size_t>(slot - 1)].inUse();
}

// Reserves nothing: the slot still counts as free until the caller puts a reader or writer in it.
Result<FileSlots::Slot*> FileSlots::freeSlot(int slot) {
  if (slot < 1 || slot > SlotCount) return fail(FailureKind::BadFileNameOrNumber);
  Slot& chosen = slots_[static_cast<std::size_t>(slot - 1)];
  if (chosen.inUse()) return fail(FailureKind::FileAlreadyOpen);
  return &chosen;
}

Result<TextReader*> FileSlots::openReader(std::string_view name, int slot) {
  auto complete = completeDosName(name);
  if (!complete) return std::unexpected(complete.error());
  auto chosen = freeSlot(slot);
  if (!chosen) return std::unexpected(chosen.error());
  auto host = drive_.hostPathForReading(*complete);
  if (!host) return std::unexpected(host.error());
  auto source = openHostFileSource(*host);
  if (!source) return std::unexpected(source.error());

  Slot& target = **chosen;
  // A free slot may still hold a writer that is no longer open, so it is dropped here.
  target.writer.reset();
  target.reader = std::make_unique<TextReader>(std::move(*source));
  target.completeName = std::move(*complete);
  return target.reader.get();
}

bool FileSlots::namesFile(std::string_view name, const FileIdentity& identity) const {
  auto complete = completeDosName(name);
  if (!complete) return false;
  auto host = drive_.hostPathForReading(*complete);
  if (!host) return false;
  // Looked up as it would be opened: the entry its links lead to now.
  return identityOfHostFile(*host) == identity;
}

Result<void> FileSlots::findDirectory(std::string_view name) const {
  // A separator behind it makes the empty name the current directory and changes no other name.
  auto complete = completeDosName(std::string(name) + '\\');
  if (!complete) return std::unexpected(complete.error());
  auto host = drive_.hostPathForReading(*complete);
  if (!host) {
    // The missing entry is itself the directory asked for, so the kind changes but the cause is
    // passed on.
    if (host.error().kind == FailureKind::FileNotFound) return fail(FailureKind::PathNotFound, host.error().cause);
    return std::unexpected(host.error());
  }
  // Whatever keeps it from being a directory now is "Path not found", without a cause.
  if (!checkHostDirectory(*host)) return fail(FailureKind::PathNotFound);
  return {};
}

Result<FileSlots::WriterPlace> FileSlots::placeWriter(std::string_view name, int slot) {
  auto complete = completeDosName(name);
  if (!complete) return std::unexpected(complete.error());
  auto chosen = freeSlot(slot);
  if (!chosen) return std::unexpected(chosen.error());
  for (const Slot& other : slots_) {
    // Completed names are compared, so two spellings with the same complete form clash, even if
    // the other slot is only reading. A closed writer's leftover name does not count.
    if (other.inUse() && other.completeName == *complete) return fail(FailureKind::FileAlreadyOpen);
  }
  auto host = drive_.hostPathForWriting(*complete);
  if (!host) return std::unexpected(host.error());
  return WriterPlace{*chosen, std::move(*complete), std::move(*host)};
}

Result<TextWriter*> FileSlots::openWriter(std::string_view name, int slot) {
  auto place = placeWriter(name, slot);
  if (!place) return std::unexpected(place.error());
  auto writer = TextWriter::open(place->hostPath);
  if (!writer) return std::unexpected(writer.error());

  Slot& target = *place->slot;
  target.reader.reset();
  target.writer = std::move(*writer);
  target.completeName = std::move(place->completeName);
  return target.writer.get();
}

Result<void> FileSlots::checkWriter(std::string_view name, int slot) {
  auto place = placeWriter(name, slot);
  if (!place) return std::unexpected(place.error());
  return checkReplacement(place->hostPath);
}

Result<void> FileSlots::closeAll() {
  Result<void> first;
  for (Slot& slot : slots_) {
    slot.reader.reset();
    if (slot.writer && slot.writer->isOpen()) {
      auto finished = slot.writer->finish();
      // Starts as success and keeps the first failure only: if slots 2 and 5 both fail, slot 2's
      // error is returned, yet the loop still frees the rest.
      if (!finished && first) first = std::move(finished);
    }
    slot.writer.reset();
    slot.completeName.clear();
  }
  return first;
}

void FileSlots::discardAll() noexcept {
  for (Slot& slot : slots_) {
    slot.reader.reset();
    slot.writer.reset();
    slot.completeName.clear();
  }
}

}  // namespace horalux
