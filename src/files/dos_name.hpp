#pragma once
// DOS file names: every name the program opens first takes its complete DOS form.
#include <string>
#include <string_view>

#include "failure/run_failure.hpp"

namespace horalux {

// The longest complete DOS name.
inline constexpr std::size_t MaxDosNameLength = 129;

// The complete DOS form of name: drive letter and colon, a path from the root with "\"
// separators, upper case (a..z only), parts of at most 8 characters plus an extension of at most
// 3, "." and ".." folded (".." never climbs above the root), empty parts dropped. The current drive
// is C: and its current directory is "\". Fails with "Bad file name or number" (empty name) or
// "Bad file name". Example: "c:\sf\work\horalux.cfg" -> "C:\SF\WORK\HORALUX.CFG".
// A part that names a device ("Bad file name"), among them CON, PRN, AUX, NUL, COM1 to COM9 and
// LPT1 to LPT9, with any extension.
[[nodiscard]] Result<std::string> completeDosName(std::string_view name);

// Whether no part of a DOS name may hold c: a control character (below 20h) or one of
// " + , ; < = > [ ] | * ? :
[[nodiscard]] bool isForbiddenInDosName(char c) noexcept;

// Which device names a host opens a device by: DOS's (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9),
// or Windows', which adds CONIN$, CONOUT$, CLOCK$ and COM or LPT followed by a superscript digit
// (CP437's only one is FDh, superscript two).
enum class DeviceNames { Dos, Windows };
#ifdef _WIN32
inline constexpr DeviceNames HostDeviceNames = DeviceNames::Windows;
#else
inline constexpr DeviceNames HostDeviceNames = DeviceNames::Dos;
#endif

// Whether a part in its 8.3 form (upper case) names a device on such a host: its name before the
// extension, trailing blanks left out, is one of the device names.
[[nodiscard]] bool isDeviceName(std::string_view part, DeviceNames names) noexcept;

}  // namespace horalux
