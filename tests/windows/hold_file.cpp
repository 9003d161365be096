// A Windows program of the tests that holds a file open as another program may, for a while, so
// that the program under test meets Windows' sharing rules: without sharing it (a BBS that locks
// its files), or sharing reading and writing but not its deletion (a viewer or a door program
// that keeps it open, which a rename over the file cannot replace).
//   hold_file.exe FILE SECONDS READY [read-write]
// READY is created once FILE is held.
#include <windows.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) return 2;
  const DWORD sharing = argc == 5 && std::strcmp(argv[4], "read-write") == 0 ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0;
  const HANDLE held = ::CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 1;
  const HANDLE ready = ::CreateFileA(argv[3], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (ready == INVALID_HANDLE_VALUE) return 1;
  ::CloseHandle(ready);
  ::Sleep(static_cast<DWORD>(std::atoi(argv[2])) * 1000);
  ::CloseHandle(held);
  return 0;
}
