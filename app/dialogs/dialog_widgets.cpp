/*
 * Each function adds one child node under the given parent, sets its look and place, and returns a
 * reference so the caller can adjust it further. Sprites and buttons take their pictures from the
 * common atlas. The explicit depths layer a dialog: shade at -1, title, message and buttons at 2,
 * a button's caption at 3.
 */
#include "app/dialogs/dialog_widgets.h"

namespace gostop::app {

platform::Sprite& add_background(platform::Node& parent, const std::string& name, const std::string& sprite,
                                 float width, float height) {
  auto& bg = parent.add<platform::Sprite>(name);
  bg.set_atlas(kCommonAtlas);
  bg.set_sprite_name(sprite);
  bg.set_size(width, height);
  return bg;
}

platform::Sprite& add_shade(platform::Node& popup) {
  auto& shade = add_background(popup, "spr_Shade", "dim_popup_bg", 1280, 720);
  shade.set_depth(-1);
  // Index 0 puts the shade ahead of children the panel already has, so it need not be the first
  // one added.
  shade.set_sibling_index(0);
  return shade;
}

platform::Label& add_title_label(platform::Node& parent, const std::string& text) {
  auto& title = parent.add<platform::Label>("lb_Title", text);
  title.set_position(0, 128, 0);
  title.set_font_size(30);
  title.set_colour({0.98f, 0.82f, 0.36f, 1});
  title.set_depth(2);
  return title;
}

platform::Label& add_message_label(platform::Node& parent, const std::string& name, float y) {
  auto& label = parent.add<platform::Label>(name);
  label.set_position(0, y, 0);
  label.set_size(560, 170);
  label.set_font_size(28);
  label.set_depth(2);
  return label;
}

platform::Button& add_caption_button(platform::Node& parent, const std::string& name, const std::string& sprite,
                                     const std::string& caption, float x, float y) {
  auto& button = parent.add<platform::Button>(name);
  button.set_atlas(kCommonAtlas);
  button.set_sprite_name(sprite);
  button.set_size(200, 72);
  button.set_position(x, y, 0);
  button.set_depth(2);
  button.set_click_sound(kButtonClickSound);
  // As a child of the button, the caption follows when a dialog moves the button afterwards.
  auto& text = button.add<platform::Label>("lb_Text", caption);
  text.set_font_size(28);
  text.set_depth(3);
  return button;
}

}  // namespace gostop::app
