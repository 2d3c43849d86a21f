// Plain value types of the ui tree: a 3-component vector and an RGBA colour.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gostop::platform {

// A position or a scale in the units of the screen layout.
struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

// A colour with components 0..1 (alpha 1 is opaque).
struct Colour {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  friend bool operator==(const Colour&, const Colour&) = default;

  // Reads exactly six hex digits "RRGGBB" (either case); alpha becomes 1. Anything else: nullopt.
  static std::optional<Colour> from_hex(std::string_view rrggbb);
  // "RRGGBBAA" in upper case, each component rounded to 0..255.
  std::string to_hex() const;
};

inline constexpr Colour kWhite{1, 1, 1, 1};

}  // namespace gostop::platform
