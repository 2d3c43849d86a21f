/*
 * Shows each confirmation as a card in a one-column grid and fades it out with a routine of its
 * own. SetList creates the node, wraps it in an AlarmInfo and starts the fade; finished toasts
 * remain in the list until DestroyList.
 */
#include "lobby/options/alarm_list.h"

namespace gostop::lobby {

namespace {

platform::Sprite& toast_background(platform::Node& item) {
  auto& bg = item.add<platform::Sprite>("t_BG");
  bg.set_sprite_name("Option_toast");
  bg.set_size(P_ALARM::kWidth, P_ALARM::kToastHeight);
  return bg;
}

platform::Label& toast_label(platform::Node& item) {
  auto& label = item.add<platform::Label>("lb_Content");
  label.set_font_size(17);
  label.set_size(P_ALARM::kWidth - 24, P_ALARM::kToastHeight - 8);
  label.set_colour({0.16f, 0.12f, 0.08f, 1});
  label.set_depth(1);
  return label;
}

}  // namespace

// item is declared first in the class, so it is bound before the label and the background are
// created under it.
AlarmInfo::AlarmInfo(platform::Node& node, platform::RoutineOwner& routines, const platform::RealClock& clock)
    : item(node), lb_Content(toast_label(item)), t_BG(toast_background(item)), routines_(routines), clock_(clock) {}

void AlarmInfo::SetContent(const std::string& content) {
  lb_Content.set_text(content);
  t_BG.set_colour({1, 1, 1, 1});
  routines_.start(fade());
}

platform::Routine AlarmInfo::fade() {
  co_await platform::wait_realtime(kShown);
  while (true) {
    // Frames of 0.25 s take the alpha through 0.75, 0.5 and 0.25 to 0. The last step can fall
    // below 0, hence the clamp for the text.
    platform::Colour c = t_BG.colour();
    c.a -= static_cast<float>(clock_.delta());
    t_BG.set_colour(c);
    // The text goes with its card.
    lb_Content.set_alpha(c.a > 0 ? c.a : 0);
    if (c.a <= 0) break;
    co_await platform::next_frame();
  }
  done_ = true;
}

P_ALARM::P_ALARM(platform::Node& parent, platform::RoutineOwner& routines, const platform::RealClock& clock)
    : root(parent.add<platform::Panel>("P_ALARM")),
      SV(root.add<platform::ScrollView>("SV")),
      grid(SV.add<platform::Grid>("grid")),
      routines_(routines),
      clock_(clock) {
  grid.set_arrangement(platform::Grid::Arrangement::horizontal);
  grid.set_max_per_line(1);
  grid.set_cell_size(kWidth, kPitch);
}

void P_ALARM::SetList(const std::string& content) {
  // The options set the root's depth when they open, so the scroll view copies it again with each
  // toast.
  SV.set_depth(root.depth());
  auto& item = grid.add<platform::Node>("PF_ALARM");
  item.set_scale(1.0f);
  item.set_position(0, 0);
  // Held by unique_ptr so that its address stays the same when list_ grows; the running fade works
  // through this.
  auto toast = std::make_unique<AlarmInfo>(item, routines_, clock_);
  toast->SetContent(content);
  list_.push_back(std::move(toast));
  grid.reposition();
  // Only the first toast resets the scroll, so later ones leave the player's position alone.
  if (list_.size() == 1) SV.reset();
}

void P_ALARM::DestroyList() {
  list_.clear();
  grid.destroy_children();
}

}  // namespace gostop::lobby
