/*
 * Scrolls one label from right to left in an endless routine, sized by an estimate of its text's
 * width.
 */
#include "lobby/notice_line/notice_line.h"

namespace gostop::lobby {

float estimated_text_width(const std::string& text, int font_size) {
  float width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the UTF-8 length, and three bytes or more count as full width: "공지 1" at
    // size 20 is 20 + 20 + 10 + 10 = 60.
    const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    width += static_cast<float>(font_size) * (length >= 3 ? 1.0f : 0.5f);
    i += length;
  }
  return width;
}

NoticeLine::NoticeLine(platform::Label& label, platform::RoutineOwner& routines, const platform::GameClock& clock)
    : label_(label), routines_(routines), clock_(clock) {}

void NoticeLine::Show(const std::string& notice) {
  label_.set_text(kPrefix + notice);
  label_.set_size(estimated_text_width(label_.plain_text(), label_.font_size()), label_.height());
  // Without the stop, two routines would move the label and double its speed.
  if (running_ != 0) routines_.stop(running_);
  running_ = routines_.start(NoticeMove());
}

platform::Routine NoticeLine::NoticeMove() {
  while (true) {
    const platform::Vec3 at = label_.position();
    if (at.x > left_limit()) {
      label_.set_position(at.x - static_cast<float>(clock_.delta()) * kSpeed * kUnitsPerScreenUnit, at.y, at.z);
    } else {
      label_.set_position(kStartX, 0, 0);
    }
    co_await platform::next_frame();
  }
}

}  // namespace gostop::lobby
