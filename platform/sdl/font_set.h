// The TrueType fonts of the backend, opened once per size and style.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace gostop::platform::sdl {

// Where the regular and the bold face live.
struct FontFiles {
  std::filesystem::path regular = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
  std::filesystem::path bold = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";
};

// Opens fonts on demand and keeps them: one TTF_Font per (pixel size, bold, outline width). Needs
// TTF_Init to have run (SdlLibraries does it). A face that cannot be opened gives null, and the
// reason is kept in `problem()`; the bold face falls back to the regular one.
class FontSet {
 public:
  explicit FontSet(FontFiles files = {});
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // Sizes are clamped to 4..400 pixels, outlines to 0..16.
  TTF_Font* font(int pixel_size, bool bold, int outline = 0);
  const std::string& problem() const { return problem_; }

 private:
  FontFiles files_;
  std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
  std::string problem_;
};

}  // namespace gostop::platform::sdl
