/*
 * Turns a ui tree into a flat JSON array and optionally writes it to a file. One recursive walk
 * appends an object for each node, first the values common to all nodes and then those of its
 * kind. The tree is only read, and nesting survives only in the paths and the order of entries.
 */
#include "platform/ui/ui_dump.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "platform/ui/button.h"
#include "platform/ui/frame_animation.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"

namespace gostop::platform {

namespace {

// Four decimals keep dumps readable (0.1f prints as 0.1, not 0.10000000149011612).
double tidy(float value) {
  // JSON has no infinity or NaN; 0 keeps the field a number.
  if (!std::isfinite(value)) return 0;
  // Widening comes first so the division yields the double nearest the decimal: 0.1f becomes about
  // 1000.00001, rounds to 1000 and ends as 0.1.
  return std::round(static_cast<double>(value) * 10000.0) / 10000.0;
}

nlohmann::json vec(const Vec3& v) { return nlohmann::json::array({tidy(v.x), tidy(v.y), tidy(v.z)}); }

void dump_node(const Node& node, nlohmann::json& out) {
  nlohmann::json j;
  j["path"] = node.path();
  j["name"] = node.name();
  j["kind"] = std::string(kind_name(node.kind()));
  j["active"] = node.active_self();
  j["active_in_hierarchy"] = node.active_in_hierarchy();
  j["position"] = vec(node.position());
  j["scale"] = vec(node.scale());
  j["rotation"] = tidy(node.rotation());
  j["depth"] = node.depth();
  j["alpha"] = tidy(node.alpha());
  j["colour"] = node.colour().to_hex();
  // The kind checks are separate ifs, not an else chain, because buttons and frame animations are
  // sprites too and need both sets of fields.
  if (const Sprite* s = node.as<Sprite>()) {
    j["atlas"] = s->atlas();
    j["sprite"] = s->sprite_name();
    j["width"] = tidy(s->width());
    j["height"] = tidy(s->height());
    j["fill"] = tidy(s->fill_amount());
    j["mirror"] = nlohmann::json::array({s->mirror_x(), s->mirror_y()});
  }
  if (const Button* b = node.as<Button>()) {
    j["enabled"] = b->enabled();
    j["action"] = b->first_action();
  }
  if (const FrameAnimation* a = node.as<FrameAnimation>()) {
    j["prefix"] = a->prefix();
    j["frame"] = a->current_frame();
    j["playing"] = a->playing();
  }
  if (const Label* l = node.as<Label>()) j["text"] = l->text();
  if (const Input* in = node.as<Input>()) {
    // One star per byte, not per character: a Korean letter of three bytes shows as three stars.
    j["text"] = in->masked() ? std::string(in->text().size(), '*') : in->text();
    j["hint"] = in->hint();
    j["focus"] = in->focused();
  }
  if (const ScrollView* sv = node.as<ScrollView>()) j["offset"] = vec(sv->offset());
  // The parent is appended before the recursion, which puts the root at index 0. `j` has been
  // moved from and must not be used afterwards.
  out.push_back(std::move(j));
  for (const auto& c : node.children()) dump_node(*c, out);
}

}  // namespace

nlohmann::json dump_ui(const Node& root) {
  nlohmann::json out = nlohmann::json::array();
  dump_node(root, out);
  return out;
}

void write_ui_dump(const Node& root, const std::filesystem::path& file) {
  // Opening empties an existing file before the dump is built. Binary mode keeps line ends the
  // same on every platform.
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  if (!stream) throw std::runtime_error("ui dump: cannot write " + file.string());
  // Invalid UTF-8 in a text is replaced rather than aborting the dump.
  stream << dump_ui(root).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!stream) throw std::runtime_error("ui dump: cannot write " + file.string());
}

}  // namespace gostop::platform
