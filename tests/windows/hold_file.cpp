// A Windows program of the tests that holds a file open as another program may (a BBS, an
// editor): without sharing it, for a while, so that the program under test meets Windows'
// sharing rules.
//   hold_file.exe FILE SECONDS READY
// READY is created once FILE is held.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const HANDLE held = ::CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 1;
  const HANDLE ready = ::CreateFileA(argv[3], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (ready == INVALID_HANDLE_VALUE) return 1;
  ::CloseHandle(ready);
  ::Sleep(static_cast<DWORD>(std::atoi(argv[2])) * 1000);
  ::CloseHandle(held);
  return 0;
}
