// Draws a ui tree with an SDL renderer: sprites from the painters, labels, inputs.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/sdl/painter_registry.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/ui_space.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/node.h"
#include "platform/ui/sprite.h"

struct SDL_Renderer;

namespace gostop::platform::sdl {

class FontSet;
struct Placement;

// The state of text entry that the tree does not hold: the IME's unfinished composition and the
// caret's blink.
struct TextEntryView {
  const Input* composing = nullptr;  // the input the composition belongs to
  std::string composition;
  bool caret_on = true;
};

// Draws the nodes of a tree in draw order into the renderer's 1280 x 720 logical screen: sprites with
// position, rotation, scale, alpha, colour, fill amount and mirroring; labels with their colour marks
// and outline; inputs with their text, hint and caret. A disabled button with a picture of its own is
// greyed and faded together with everything on it, unless it asks not to be. Pictures and texts are rasterised once at the
// density they are shown with and kept in texture caches.
//
// Layout rules: a sprite's picture is centred on its position, `width` x `height` (its painter's own
// size when 0). A label is set in a box centred on its position: `width` x `height` when given
// (lines wrap at the width), else the text's own size; the alignment places the lines in the box.
// An input shows its text left-aligned in the box of its sprite children (a field of its own size,
// or 360 x 56, when it has none), or its hint in grey while empty, and a caret while focused.
class UiRenderer {
 public:
  using LogSink = std::function<void(const std::string&)>;

  UiRenderer(SDL_Renderer* renderer, FontSet& fonts, const PainterRegistry& painters, LogSink log = {});

  // Clears to the background and draws the tree. `pixel_scale` is output pixels per ui unit (1 for a
  // 1280 x 720 output); pictures are rasterised that much finer.
  void draw(const Node& root, float pixel_scale, const TextEntryView& entry = {});

  // The table under everything: a felt that is lighter in the middle than at the edges.
  void set_background(Colour centre, Colour edge) {
    background_ = centre;
    background_edge_ = edge;
  }
  // Sprite names drawn as placeholders so far (each was logged once).
  const std::set<std::string>& placeholder_sprites() const { return placeholders_; }

 private:
  void draw_background();
  // `greyed`: the node lies on a disabled button, drawn greyed so it does not look pressable.
  void draw_sprite(const Sprite& sprite, const Affine& m, float pixel_scale, bool greyed);
  void draw_label(const Label& label, const Affine& m, float pixel_scale, bool greyed);
  void draw_input(const Input& input, const Affine& m, float pixel_scale, const TextEntryView& entry);
  void draw_field(const Affine& m, const Placement& p, const Box& box, bool focused, float alpha,
                  float pixel_scale);
  const CachedTexture* sprite_texture(const Sprite& sprite, float w, float h, float density,
                                      const Painter* painter, PictureSize natural, bool greyed);
  const CachedTexture* text_texture(const std::string& text, Colour colour, int font_pixels, bool bold,
                                    int outline_pixels, Colour outline_colour, int wrap_pixels, TextAlign align);
  const CachedTexture* label_texture(const Label& label, float density, bool greyed);
  // The painter of a name and its natural size, looked up once per name.
  const Painter* painter_for(const std::string& sprite, PictureSize& natural);

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  const PainterRegistry& painters_;
  LogSink log_;
  TextureCache pictures_;
  TextureCache texts_;
  Colour background_{0.10f, 0.36f, 0.22f, 1};
  Colour background_edge_{0.04f, 0.17f, 0.11f, 1};
  std::set<std::string> placeholders_;
  struct Lookup {
    const Painter* painter;
    PictureSize natural;
  };
  std::unordered_map<std::string, Lookup> lookups_;
  std::uint64_t lookups_generation_ = 0;
};

// Rasterising density for a wanted pixels-per-unit: rounded up to a step of a quarter octave, so a
// scaling tween repaints a picture only a few times.
float density_step(float pixels_per_unit);

}  // namespace gostop::platform::sdl
