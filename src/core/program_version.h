// The program's version, set once by the build (the CMake project version), and the
// texts that carry it.
#pragma once

#ifndef GUX_VERSION
#error "GUX_VERSION is set by the build"
#endif

namespace gux {

inline constexpr const char* kVersion = GUX_VERSION;
// The program banner of the menus and the standard heading of every table.
inline constexpr const char* kProgramBanner = " VELOMAR version " GUX_VERSION;
// The banner text a heading line carries: the banner without its leading blank.
inline constexpr const char* kBannerText = "VELOMAR version " GUX_VERSION;

}  // namespace gux
