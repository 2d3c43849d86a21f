// Colours of the painted art.
#pragma once

#include <cstdint>

#include "platform/ui/geometry.h"

namespace gostop::art {

using platform::Colour;

// 0xRRGGBB with an alpha of 0..1.
constexpr Colour rgb(std::uint32_t hex, float alpha = 1) {
  // Each byte is shifted down, masked and divided by 255: for 0xF2C14E red is 0xF2 = 242, about
  // 0.949. Bits above the low 24 are masked away, so an alpha byte packed into `hex` has no
  // effect; alpha comes from the second argument alone.
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
          static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

inline constexpr Colour kInk = rgb(0x1E1A17);
inline constexpr Colour kPaper = rgb(0xFBF6EA);
inline constexpr Colour kPaperShade = rgb(0xEADFC6);
inline constexpr Colour kCardRed = rgb(0xB71C1C);
inline constexpr Colour kRibbonBlue = rgb(0x1E4FA3);
inline constexpr Colour kGold = rgb(0xF2C14E);
inline constexpr Colour kGoldDark = rgb(0xB8860B);
inline constexpr Colour kWhite{1, 1, 1, 1};
inline constexpr Colour kClear{0, 0, 0, 0};
inline constexpr Colour kPanelDark = rgb(0x1F2A36);
inline constexpr Colour kFelt = rgb(0x1B5E20);

}  // namespace gostop::art
