// The versions of Windows whose shells differ, each written once: the known folders a version has,
// the names it shows and the library known folders that check and the recorder ask for are decided
// against these. Data alone, so that the Windows builds of the tool take it too.
#pragma once

namespace emu {

// A version as one number, major * 256 + minor (Windows 7 is 0x0601).
constexpr unsigned VersionNumber(unsigned major, unsigned minor) { return major * 256 + minor; }

constexpr unsigned kWindows7 = VersionNumber(6, 1);
constexpr unsigned kWindows8 = VersionNumber(6, 2);   // Screenshots
constexpr unsigned kWindows81 = VersionNumber(6, 3);  // Camera Roll, OneDrive; "This PC"
constexpr unsigned kWindows10 = VersionNumber(10, 0);  // Saved Pictures; both picture libraries

}  // namespace emu
