/*
 * Builds the common pieces of the my-info dialogs and returns references to nodes that their
 * parent holds. Each helper creates the node first and then applies position, size, colour and
 * depth, so a caller can still adjust the result.
 */
#include "lobby/myinfo/dialog_parts.h"

#include "app/dialogs/dialog_widgets.h"
#include "app/dialogs/popup_manager.h"

namespace gostop::lobby::myinfo {

platform::Panel& add_popup(platform::Node& root, const std::string& name, float width, float height,
                           const std::string& title) {
  auto& pop = root.add<platform::Panel>(name);
  app::add_background(pop, "spr_Bg", "popup_bg", width, height).set_sibling_index(0);
  auto& shade = app::add_background(pop, "spr_Shade", "dim_popup_bg", 1280, 720);
  shade.set_depth(-1);
  shade.set_sibling_index(0);
  // The title sits 40 below the top edge, measured from the panel's centre: a height of 560 puts
  // it at y = 240.
  auto& heading = add_text(pop, "lb_Title", title, 0, height / 2 - 40, 30, kGold);
  heading.set_outline(true, {0.30f, 0.18f, 0.02f, 1});
  pop.set_position(app::PopupManager::kHiddenX, 0);
  return pop;
}

platform::Label& add_text(platform::Node& parent, const std::string& name, const std::string& text, float x, float y,
                          int size, platform::Colour colour, bool left) {
  auto& label = parent.add<platform::Label>(name, text);
  label.set_position(x, y);
  label.set_font_size(size);
  label.set_colour(colour);
  label.set_depth(2);
  // With the left pivot, x marks where the text begins, so texts of different length line up in a
  // column.
  if (left) {
    label.set_pivot(platform::Pivot::left);
    label.set_align(platform::TextAlign::left);
  }
  return label;
}

platform::Button& add_button(platform::Node& parent, const std::string& name, const std::string& sprite,
                             const std::string& caption, float x, float y, float width, float height, int size) {
  platform::Button& b = app::add_caption_button(parent, name, sprite, caption, x, y);
  b.set_size(width, height);
  b.set_depth(2);
  // The caption is a child label looked up by name, and the size is skipped if it is not found.
  if (auto* text = b.find_as<platform::Label>("lb_Text")) text->set_font_size(size);
  return b;
}

}  // namespace gostop::lobby::myinfo
