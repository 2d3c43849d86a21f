/*
 * Draws a ui tree in two passes: the first walks the active nodes and works out each one's
 * transform and greying, the second goes through them in draw order, sets the clip and hands each
 * to the drawing method for its kind. Those methods split the transform into scale, turn and
 * mirroring, fetch a texture rasterised at a stepped density, and copy it to the screen. Two
 * texture caches carry pictures and texts from frame to frame; a cache key has to name everything
 * baked into the pixels, while tint and fading of pictures are applied at copy time. Cached
 * pointers are used at once, since the caches discard old entries at the end of each draw.
 */
#include "platform/sdl/ui_renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/sdl/font_set.h"
#include "platform/sdl/clip_rects.h"
#include "platform/sdl/disabled_look.h"
#include "platform/sdl/hit_test.h"
#include "platform/sdl/label_placement.h"
#include "platform/sdl/label_raster.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_order.h"

namespace gostop::platform::sdl {

// Screen placement of a node: its origin on the logical screen, axis lengths, turn and mirroring.
struct Placement {
  // Lengths of the transformed axes. They carry no sign; a reflection is held in `mirrored` alone.
  float sx = 1;
  float sy = 1;
  float degrees_ccw = 0;
  bool mirrored = false;
};

namespace {

// Longest side, in pixels, to which sprite pictures and input fields are limited when rasterised.
constexpr float kMaxPicturePixels = 2048;

Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Hundredths as an integer, for cache keys: 1.189 becomes "119". Sizes that differ by less than
// the rounding share one picture.
std::string format_float(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))); }

// Splits a transform into what SDL can draw: a scaled, turned and possibly flipped rectangle.
// Returns nothing for a collapsed axis, so callers skip the node and never divide by a zero scale.
std::optional<Placement> place(const Affine& m) {
  Placement p;
  p.sx = std::hypot(m.a, m.b);
  p.sy = std::hypot(m.c, m.d);
  // Written as !(x > limit) so that NaN is refused as well.
  if (!(p.sx > 1e-5f) || !(p.sy > 1e-5f) || !std::isfinite(p.sx) || !std::isfinite(p.sy)) return std::nullopt;
  // The y axis gives the turn; an x axis pointing against it means a mirror image.
  const float theta = std::atan2(-m.c, m.d);
  p.degrees_ccw = theta * 180.0f / 3.14159265f;
  // Compares the x axis with the direction it would have after the turn alone. With a = -1 and d =
  // 1 the turn is 0 and the product is -1: a mirror image, not a half turn.
  p.mirrored = (m.a * std::cos(theta) + m.b * std::sin(theta)) < 0;
  return p;
}

// Copies a part of a texture: the part's centre in the node's units is `centre`.
void copy_part(SDL_Renderer* r, const CachedTexture& tex, const SDL_Rect& src, const Affine& m, const Placement& p,
               Point centre, float w_units, float h_units, bool flip_x, bool flip_y) {
  // The centre goes through the whole transform, but the size takes only the axis lengths, because
  // SDL turns the rectangle about its own centre afterwards.
  const Point s = ui_to_screen(m.apply(centre));
  const float w = w_units * p.sx;
  const float h = h_units * p.sy;
  if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(w) || !std::isfinite(h)) return;
  SDL_FRect dst{s.x - w / 2, s.y - h / 2, w, h};
  int flip = SDL_FLIP_NONE;
  if (flip_x) flip |= SDL_FLIP_HORIZONTAL;
  if (flip_y) flip |= SDL_FLIP_VERTICAL;
  // SDL turns clockwise for positive angles, hence the minus sign.
  SDL_RenderCopyExF(r, tex.texture, &src, &dst, -p.degrees_ccw, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// Rounds outwards so that a partly covered pixel stays inside the clip: 10.4 to 20.2 becomes left
// 10 and width 11.
SDL_Rect pixel_rect(const ScreenRect& r) {
  const int left = static_cast<int>(std::floor(r.left));
  const int top = static_cast<int>(std::floor(r.top));
  const int right = static_cast<int>(std::ceil(r.right));
  const int bottom = static_cast<int>(std::ceil(r.bottom));
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// A disabled button with a picture of its own is drawn greyed, and so is everything on it. One
// without a picture of its own (a card made of layers) is a frame for its children, which keep
// their looks.
bool greys_what_it_holds(const Node& node) {
  const Button* button = node.as<Button>();
  return button && !button->enabled() && button->greyed_when_disabled() && !button->sprite_name().empty();
}

// Tells whether the input brings its own background. A sprite child with an empty box does not
// count, so such an input still gets the plain field.
bool has_sprite_child(const Input& input) {
  for (const auto& child : input.children()) {
    if (child->as<Sprite>() && !sprite_box(*child).empty()) return true;
  }
  return false;
}

}  // namespace

float density_step(float pixels_per_unit) {
  // Zero, negative, NaN and infinite requests fall back to 1, which keeps the logarithm below
  // defined.
  if (!(pixels_per_unit > 0) || !std::isfinite(pixels_per_unit)) return 1;
  // Four steps to each doubling: 1.1 gives 0.55, rounds up to step 1 and yields about 1.19. The
  // small subtraction keeps a value that already sits on a step, such as 1, from being pushed to
  // the next by rounding error.
  const float steps = std::ceil(std::log2(pixels_per_unit) * 4 - 1e-3f);
  return std::clamp(std::exp2(steps / 4), 1.0f / 16, 8.0f);
}

// Pictures stay cached for 2100 unused frames, texts for only 105, as texts change more often and
// each wording is a texture of its own.
UiRenderer::UiRenderer(SDL_Renderer* renderer, FontSet& fonts, const PainterRegistry& painters, LogSink log)
    : renderer_(renderer),
      fonts_(fonts),
      painters_(painters),
      log_(std::move(log)),
      pictures_(renderer, 35 * 60),
      texts_(renderer, 35 * 3) {}

void UiRenderer::draw(const Node& root, float pixel_scale, const TextEntryView& entry) {
  // Also governs the caret, which is a filled rectangle and would ignore its alpha without
  // blending.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, byte(background_edge_.r), byte(background_edge_.g), byte(background_edge_.b), 255);
  SDL_RenderClear(renderer_);
  draw_background();

  // Every active node's transform, parents before children, and whether it lies on a greyed button.
  struct Placed {
    Affine m;
    bool greyed = false;
  };
  // Holds active nodes only. The draw order comes as a separate flat list, so transforms are
  // looked up by node instead of being carried along.
  std::unordered_map<const Node*, Placed> world;
  std::vector<std::pair<const Node*, Placed>> stack{{&root, {local_transform(root), greys_what_it_holds(root)}}};
  while (!stack.empty()) {
    // A copy is needed here: the entry is popped and the vector may grow while the children are
    // pushed.
    auto [node, placed] = stack.back();
    stack.pop_back();
    // The children are not pushed either, so an inactive node hides its whole subtree.
    if (!node->active_self()) continue;
    world[node] = placed;
    const Affine inner = child_transform(*node, placed.m);
    for (const auto& child : node->children()) {
      // Greying is inherited: once an ancestor is greyed, everything below stays greyed, whatever
      // its own state.
      stack.push_back({child.get(), {inner.then(local_transform(*child)), placed.greyed || greys_what_it_holds(*child)}});
    }
  }

  ClipRects clips;
  std::optional<SDL_Rect> clip_now;
  SDL_RenderSetClipRect(renderer_, nullptr);
  for (const Node* node : draw_order(root)) {
    auto it = world.find(node);
    // Nodes missing from the map lie in an inactive subtree.
    if (it == world.end()) continue;
    const std::optional<ScreenRect> clip = clips.clip_of(*node);
    // No clip means the node may draw anywhere; an empty one means nothing of it can show.
    if (clip && clip->empty()) continue;
    const std::optional<SDL_Rect> wanted = clip ? std::optional<SDL_Rect>(pixel_rect(*clip)) : std::nullopt;
    // Compares with the clip already set, so a run of nodes in the same clip costs one SDL call.
    // clip_now has to follow every change made in this loop.
    if (wanted.has_value() != clip_now.has_value() ||
        (wanted && (wanted->x != clip_now->x || wanted->y != clip_now->y || wanted->w != clip_now->w ||
                    wanted->h != clip_now->h))) {
      SDL_RenderSetClipRect(renderer_, wanted ? &*wanted : nullptr);
      clip_now = wanted;
    }
    const Placed& placed = it->second;
    if (const Sprite* sprite = node->as<Sprite>()) {
      draw_sprite(*sprite, placed.m, pixel_scale, placed.greyed);
    } else if (const Label* label = node->as<Label>()) {
      draw_label(*label, placed.m, pixel_scale, placed.greyed);
    } else if (const Input* input = node->as<Input>()) {
      draw_input(*input, placed.m, pixel_scale, entry);
    }
  }
  // Without this the last node's clip would still be in force when the next draw paints its
  // background.
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Ageing has to wait until here, after the last node has used its texture.
  pictures_.end_frame();
  texts_.end_frame();
}

void UiRenderer::draw_background() {
  // A small picture stretched over the screen: the gradient is smooth, so it needs few pixels.
  const std::string key = "BG|" + background_.to_hex() + background_edge_.to_hex();
  const CachedTexture* tex = pictures_.find(key);
  if (!tex) {
    // The canvas only supplies a 320 x 180 pixel buffer, which the loop overwrites completely; no
    // fonts are needed.
    Canvas canvas(320, 180, 1, nullptr);
    RgbaImage image = canvas.take_image();
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const float dx = (static_cast<float>(x) + 0.5f) / 160.0f - 1;
        const float dy = (static_cast<float>(y) + 0.5f) / 90.0f - 1;
        // The distance is 1 at the middle of each screen edge, giving a blend of about 0.74. In
        // the corners it is about 1.41, which passes 1.35 and is clamped to the full edge colour.
        const float t = std::clamp(std::sqrt(dx * dx + dy * dy) / 1.35f, 0.0f, 1.0f);
        std::uint8_t* px = &image.pixels[(static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x)) * 4];
        px[0] = byte(background_.r + (background_edge_.r - background_.r) * t);
        px[1] = byte(background_.g + (background_edge_.g - background_.g) * t);
        px[2] = byte(background_.b + (background_edge_.b - background_.b) * t);
        px[3] = 255;
      }
    }
    tex = &pictures_.store(key, image);
  }
  if (!tex->texture) return;
  SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex->texture, 255);
  SDL_RenderCopy(renderer_, tex->texture, nullptr, nullptr);
}

const CachedTexture* UiRenderer::sprite_texture(const Sprite& sprite, float w, float h, float density,
                                                const Painter* painter, PictureSize natural, bool greyed) {
  const std::string& name = sprite.sprite_name();
  const bool any_size = !painter || painter->fits_any_size;
  // Pictures of a fixed shape are painted at their natural size, as fine as they are shown.
  const float cw = any_size ? w : natural.width;
  const float ch = any_size ? h : natural.height;
  // A fixed-shape picture is painted in its natural units, so its scale follows the shown height:
  // natural height 100 shown at 50 with density 2 needs scale 1. copy_part later stretches it to
  // the wanted width and height.
  float scale = any_size ? density : density_step(density * h / natural.height);
  // A picture 1280 units wide at density 2 would need 2560 pixels; the limit lowers its scale to
  // 1.6.
  scale = std::min(scale, kMaxPicturePixels / std::max(cw, ch));
  // Tint, opacity, fill and mirroring are left out on purpose, since they are applied while
  // drawing and sprites that differ only in these can share a texture. Greying changes the pixels
  // and must be part of the key.
  const std::string key = (painter ? "P|" : "?|") + name + "|" + format_float(cw) + "x" + format_float(ch) + "@" +
                          format_float(scale) + (greyed ? "|grey" : "");
  if (const CachedTexture* t = pictures_.find(key)) return t;
  Canvas canvas(cw, ch, scale, &fonts_);
  if (painter) {
    painter->paint(canvas, name);
  } else {
    paint_placeholder(canvas, name);
  }
  if (!greyed) return &pictures_.store(key, canvas.image());
  RgbaImage image = canvas.take_image();
  grey_out(image);
  return &pictures_.store(key, image);
}

const Painter* UiRenderer::painter_for(const std::string& sprite, PictureSize& natural) {
  // The remembered painter pointers belong to one generation of the registry, so all of them are
  // dropped when it changes.
  if (lookups_generation_ != painters_.generation()) {
    lookups_.clear();
    lookups_generation_ = painters_.generation();
  }
  auto it = lookups_.find(sprite);
  if (it == lookups_.end()) {
    // A name without a painter is remembered too, as null, which saves searching the registry
    // again on every frame.
    Lookup found{nullptr, {}};
    found.painter = painters_.find(sprite, &found.natural);
    it = lookups_.emplace(sprite, found).first;
  }
  natural = it->second.natural;
  return it->second.painter;
}

void UiRenderer::draw_sprite(const Sprite& sprite, const Affine& m, float pixel_scale, bool greyed) {
  const std::string& name = sprite.sprite_name();
  if (name.empty()) return;
  const float alpha = sprite.effective_alpha() * sprite.colour().a * (greyed ? kGreyedAlpha : 1.0f);
  // At 0.002 the alpha byte would be at most 1 of 255, so nothing visible is lost.
  if (alpha <= 0.002f) return;
  PictureSize natural;
  const Painter* painter = painter_for(name, natural);
  if (!painter) {
    natural = {100, 100};
    // insert reports true only for a new name, which limits the log to one line per name although
    // the sprite is drawn every frame.
    if (placeholders_.insert(name).second && log_) {
      log_("no painter for the sprite \"" + name + "\" (atlas \"" + sprite.atlas() + "\"): drawn as a placeholder");
    }
  }
  const float w = sprite.width() > 0 ? sprite.width() : natural.width;
  const float h = sprite.height() > 0 ? sprite.height() : natural.height;
  if (!(w > 0) || !(h > 0) || !(natural.width > 0) || !(natural.height > 0)) return;
  if (!std::isfinite(w) || !std::isfinite(h)) return;
  const float fill = sprite.fill_amount();
  if (fill <= 0) return;
  const auto p = place(m);
  if (!p) return;

  const CachedTexture* tex = sprite_texture(sprite, w, h, density_step(pixel_scale * std::max(p->sx, p->sy)), painter,
                                            natural, greyed);
  if (!tex || !tex->texture) return;
  // A greyed picture keeps only the brightness of its tint.
  const Colour tint = sprite.colour();
  // Weighted brightness: a pure red tint becomes a grey of 0.299.
  const float tint_brightness = 0.299f * tint.r + 0.587f * tint.g + 0.114f * tint.b;
  const Colour c = greyed ? Colour{tint_brightness, tint_brightness, tint_brightness, 1} : tint;
  // Modulation stays on the texture, and sprites with the same key share it, so both values have
  // to be set before every copy.
  SDL_SetTextureColorMod(tex->texture, byte(c.r), byte(c.g), byte(c.b));
  SDL_SetTextureAlphaMod(tex->texture, byte(alpha));
  // copy_part works with unsigned sizes, so a mirroring transform has to come back as a flip;
  // together with the sprite's own mirror_x the two cancel out.
  const bool flip_x = sprite.mirror_x() != p->mirrored;
  const bool flip_y = sprite.mirror_y();

  if (fill >= 1) {
    copy_part(renderer_, *tex, {0, 0, tex->width, tex->height}, m, *p, {0, 0}, w, h, flip_x, flip_y);
    return;
  }
  switch (sprite.fill_direction()) {
    case FillDirection::horizontal: {
      // At least one source pixel, so that a tiny fill never asks for an empty rectangle.
      const int src_w = std::max(1, static_cast<int>(std::lround(static_cast<float>(tex->width) * fill)));
      const float part = w * fill;
      // Unflipped, the part keeps the left edge in place: width 200 at fill 0.25 gives part 50
      // centred at -75, covering -100 to -50.
      const float cx = flip_x ? w / 2 - part / 2 : -w / 2 + part / 2;
      copy_part(renderer_, *tex, {0, 0, src_w, tex->height}, m, *p, {cx, 0}, part, h, flip_x, flip_y);
      break;
    }
    case FillDirection::vertical: {
      const int src_h = std::max(1, static_cast<int>(std::lround(static_cast<float>(tex->height) * fill)));
      const float part = h * fill;
      const float cy = flip_y ? h / 2 - part / 2 : -h / 2 + part / 2;
      // Fills from the bottom. Texture rows count downwards, so the lowest src_h rows are taken;
      // with height 100 and fill 0.3 they are centred at -35, covering -50 to -20.
      copy_part(renderer_, *tex, {0, tex->height - src_h, tex->width, src_h}, m, *p, {0, cy}, w, part, flip_x, flip_y);
      break;
    }
    case FillDirection::radial: {
      // A fan from the centre, clockwise from the top, out to the box's edge.
      const SDL_Color vc{byte(c.r), byte(c.g), byte(c.b), byte(alpha)};
      // A full circle would have 48 steps, so a quarter gets 12 triangles of 7.5 degrees each.
      const int steps = std::max(2, static_cast<int>(std::ceil(fill * 48)));
      std::vector<SDL_Vertex> v;
      auto vertex = [&](float lx, float ly) {
        const Point s = ui_to_screen(m.apply({lx, ly}));
        float u = 0.5f + lx / w;
        // Node units grow upwards and texture coordinates downwards, hence the minus.
        float t = 0.5f - ly / h;
        if (flip_x) u = 1 - u;
        if (flip_y) t = 1 - t;
        // SDL refuses texture coordinates outside 0..1, even by a rounding error.
        u = std::clamp(u, 0.0f, 1.0f);
        t = std::clamp(t, 0.0f, 1.0f);
        v.push_back({{s.x, s.y}, vc, {u, t}});
      };
      const float total = fill * 2 * 3.14159265f;
      for (int i = 0; i < steps; ++i) {
        // Each step emits its own triangle of centre and two edge points, because no index list is
        // passed below.
        for (int k : {i, i + 1}) {
          if (k == i) vertex(0, 0);
          const float a = total * static_cast<float>(k) / static_cast<float>(steps);
          // Sine for x and cosine for y make angle 0 point up and growing angles turn clockwise.
          const float dx = std::sin(a);
          const float dy = std::cos(a);
          // Stretches the unit direction until it meets the nearer side of the box. For 200 x 100
          // at 45 degrees the top is met first, at a reach of about 70.7, which is the point (50,
          // 50).
          const float reach = 1 / std::max(std::fabs(dx) / (w / 2), std::fabs(dy) / (h / 2));
          vertex(dx * reach, dy * reach);
        }
      }
      SDL_RenderGeometry(renderer_, tex->texture, v.data(), static_cast<int>(v.size()), nullptr, 0);
      break;
    }
  }
}

const CachedTexture* UiRenderer::text_texture(const std::string& text, Colour colour, int font_pixels, bool bold,
                                              int outline_pixels, Colour outline_colour, int wrap_pixels,
                                              TextAlign align) {
  const std::vector<ColouredRun> runs{{text, colour}};
  // The text comes last, so a "|" typed by the user cannot be mistaken for a separator. The colour
  // is baked into the pixels and so belongs in the key.
  std::string key = "T|" + std::to_string(font_pixels) + (bold ? "b" : "r") + std::to_string(outline_pixels) +
                    outline_colour.to_hex() + "|" + std::to_string(wrap_pixels) + "|" +
                    std::to_string(static_cast<int>(align)) + "|" + colour.to_hex() + "|" + text;
  if (const CachedTexture* t = texts_.find(key)) return t;
  LabelLayout layout{font_pixels, bold, outline_pixels, outline_colour, wrap_pixels, align};
  return &texts_.store(key, rasterise_label(fonts_, runs, layout));
}

const CachedTexture* UiRenderer::label_texture(const Label& label, float density, bool greyed) {
  const std::vector<ColouredRun> runs = label.runs();
  if (runs.empty()) return nullptr;
  LabelPicture picture = label_picture(label, density);
  // Every run adds its colour and wording, because the same words marked in other colours are a
  // different picture.
  for (const ColouredRun& run : runs) picture.key += "|" + run.colour.to_hex() + "\x1f" + run.text;
  if (greyed) picture.key += "|grey";
  if (const CachedTexture* t = texts_.find(picture.key)) return t;
  RgbaImage image = rasterise_label(fonts_, runs, picture.layout);
  if (greyed) grey_out(image);
  return &texts_.store(picture.key, image);
}

void UiRenderer::draw_label(const Label& label, const Affine& m, float pixel_scale, bool greyed) {
  const float alpha = label.effective_alpha() * label.colour().a * (greyed ? kGreyedAlpha : 1.0f);
  if (alpha <= 0.002f || label.text().empty()) return;
  const auto p = place(m);
  if (!p) return;
  const float density = density_step(pixel_scale * std::max(p->sx, p->sy));
  const CachedTexture* tex = label_texture(label, density, greyed);
  if (!tex || !tex->texture) return;
  // Back from pixels to node units: 300 pixels at density 2 are 150 units. It must be the same
  // density the texture was requested with, or the text changes size.
  const float tw = static_cast<float>(tex->width) / density;
  const float th = static_cast<float>(tex->height) / density;
  const Box box = label_text_box(label, tw, th);
  SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex->texture, byte(alpha));
  copy_part(renderer_, *tex, {0, 0, tex->width, tex->height}, m, *p,
            {(box.left + box.right) / 2, (box.bottom + box.top) / 2}, tw, th, p->mirrored, false);
}

void UiRenderer::draw_field(const Affine& m, const Placement& p, const Box& box, bool focused, float alpha,
                            float pixel_scale) {
  // An input without a background of its own gets a plain field: dark glass, a rim that lights up
  // while it has the keyboard.
  const float w = box.right - box.left;
  const float h = box.top - box.bottom;
  const float density = density_step(pixel_scale * std::max(p.sx, p.sy));
  // Focus is part of the key because the rim differs, so a field has one picture for each state.
  const std::string key = std::string("F|") + (focused ? "1" : "0") + format_float(w) + "x" + format_float(h) + "@" +
                          format_float(density);
  const CachedTexture* tex = pictures_.find(key);
  if (!tex) {
    Canvas canvas(w, h, std::min(density, kMaxPicturePixels / std::max(w, h)), &fonts_);
    // Corners shrink with low fields: height 56 keeps radius 12, height 30 gets 10.
    const float r = std::min(12.0f, h / 3);
    canvas.fill_round_rect(0, 0, w, h, r, {0, 0, 0, 0.45f});
    canvas.stroke_round_rect(0, 0, w, h, r, focused ? 2.5f : 1.5f,
                             focused ? Colour{0.95f, 0.76f, 0.31f, 1} : Colour{1, 1, 1, 0.45f});
    tex = &pictures_.store(key, canvas.image());
  }
  if (!tex->texture) return;
  SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex->texture, byte(alpha));
  copy_part(renderer_, *tex, {0, 0, tex->width, tex->height}, m, p, {(box.left + box.right) / 2, (box.top + box.bottom) / 2},
            w, h, false, false);
}

void UiRenderer::draw_input(const Input& input, const Affine& m, float pixel_scale, const TextEntryView& entry) {
  const float alpha = input.effective_alpha() * input.colour().a;
  if (alpha <= 0.002f) return;
  const auto p = place(m);
  if (!p) return;
  const Box box = input_box(input);
  if (!std::isfinite(box.left) || !std::isfinite(box.right) || !std::isfinite(box.bottom) || !std::isfinite(box.top)) {
    return;
  }
  const float box_h = box.top - box.bottom;
  // A tenth of the width, at most 12 units: a box 80 wide gets 8 on each side.
  const float pad = std::min(12.0f, (box.right - box.left) / 10);
  if (!has_sprite_child(input)) draw_field(m, *p, box, input.focused(), alpha, pixel_scale);
  const float inner_w = box.right - box.left - 2 * pad;
  if (inner_w <= 0 || box_h <= 0) return;

  std::string shown;
  if (input.masked()) {
    for (unsigned char ch : input.text()) {
      // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, giving one star per code
      // point: a Korean syllable of three bytes shows one star.
      if ((ch & 0xC0) != 0x80) shown += "*";
    }
  } else {
    shown = input.text();
  }
  const bool composing = entry.composing == &input && !entry.composition.empty();
  if (composing) shown += entry.composition;
  // An unfinished composition counts as text, so the hint goes as soon as composing starts.
  const bool hint = shown.empty();
  const std::string& text = hint ? input.hint() : shown;
  const float density = density_step(pixel_scale * std::max(p->sx, p->sy));
  // Half the box height, kept between 14 and 40 units and then turned into pixels: height 56 at
  // density 2 gives 56 pixels.
  const int font_pixels = std::max(4, static_cast<int>(std::lround(std::clamp(box_h * 0.5f, 14.0f, 40.0f) * density)));
  const Colour colour = hint ? Colour{0.6f, 0.6f, 0.6f, 1} : input.colour();

  // Where the caret goes. It stays at the left padding while the field is empty or shows its hint.
  float text_right = box.left + pad;
  if (!text.empty()) {
    const CachedTexture* tex = text_texture(text, colour, font_pixels, false, 0, {}, 0, TextAlign::left);
    if (tex && tex->texture) {
      const float tw = static_cast<float>(tex->width) / density;
      const float th = static_cast<float>(tex->height) / density;
      // A text wider than the field shows its end, where the typing happens.
      const float shown_w = std::min(tw, inner_w);
      // Skips the pixels that do not fit on the left: a text 500 units wide in 336 units at
      // density 2 starts at pixel 328.
      const int src_x = static_cast<int>((tw - shown_w) * density);
      const float cy = (box.top + box.bottom) / 2;
      SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex->texture, byte(alpha));
      copy_part(renderer_, *tex, {src_x, 0, tex->width - src_x, tex->height}, m, *p,
                {box.left + pad + shown_w / 2, cy}, shown_w, th, false, false);
      if (!hint) text_right = box.left + pad + shown_w;
    }
  }
  if (input.focused() && entry.caret_on) {
    const float caret_h = box_h * 0.6f;
    // Both ends of the caret go through the node's transform, so its height follows the field's
    // scale.
    const Point top = ui_to_screen(m.apply({text_right + 1, (box.top + box.bottom) / 2 + caret_h / 2}));
    const Point bottom = ui_to_screen(m.apply({text_right + 1, (box.top + box.bottom) / 2 - caret_h / 2}));
    const Colour c = input.colour();
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(alpha));
    // The minimum and the absolute difference keep the height positive whichever end comes out
    // higher on the screen.
    SDL_FRect caret{top.x - 1, std::min(top.y, bottom.y), 2, std::fabs(bottom.y - top.y)};
    if (std::isfinite(caret.x) && std::isfinite(caret.y) && std::isfinite(caret.h)) SDL_RenderFillRectF(renderer_, &caret);
  }
}

}  // namespace gostop::platform::sdl
