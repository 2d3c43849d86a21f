/*
 * Converts colours between float components and hex text. Reading takes six digits and rejects the
 * whole string on one bad digit; writing gives eight digits, alpha last, so its output cannot be
 * read back by `from_hex` as it stands.
 */
#include "platform/ui/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gostop::platform {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int to_byte(float component) {
  if (!(component > 0)) return 0;  // also NaN
  // Clamped before scaling, so the result stays within 0 to 255; 0.5 gives 127.5, rounded to 128,
  // or "80".
  return static_cast<int>(std::lround(std::min(component, 1.0f) * 255.0f));
}

}  // namespace

std::optional<Colour> Colour::from_hex(std::string_view rrggbb) {
  if (rrggbb.size() != 6) return std::nullopt;
  float parts[3];
  for (int i = 0; i < 3; ++i) {
    const int hi = hex_value(rrggbb[2 * i]);
    const int lo = hex_value(rrggbb[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Colour{parts[0], parts[1], parts[2], 1.0f};
}

std::string Colour::to_hex() const {
  char text[9];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", to_byte(r), to_byte(g), to_byte(b), to_byte(a));
  return text;
}

}  // namespace gostop::platform
