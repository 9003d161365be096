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
[[nodiscard]] Result<std::string> completeDosName(std::string_view name);

}  // namespace horalux
