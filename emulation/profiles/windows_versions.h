// The versions of Windows whose shells differ, each written once: the known folders a version has
// and the names it shows are decided against these.
#pragma once

namespace emu {
namespace detail {

// A version as one number, major * 256 + minor (Windows 7 is 0x0601).
constexpr unsigned VersionNumber(unsigned major, unsigned minor) { return major * 256 + minor; }

constexpr unsigned kWindows7 = VersionNumber(6, 1);
constexpr unsigned kWindows81 = VersionNumber(6, 3);  // Camera Roll, Saved Pictures, OneDrive; "This PC"

}  // namespace detail
}  // namespace emu
