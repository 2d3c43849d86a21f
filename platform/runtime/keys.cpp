/*
 * Queues key events and replays them in order at the start of a frame, turning changes of state
 * into one-frame flags.
 */
#include "platform/runtime/keys.h"

namespace gostop::platform {

void Keys::press(Key key) { queued_.push_back({key, true}); }

void Keys::release(Key key) { queued_.push_back({key, false}); }

void Keys::begin_frame() {
  pressed_.fill(false);
  released_.fill(false);
  for (const Event& e : queued_) {
    const std::size_t i = index(e.key);
    if (i >= kCount) continue;
    if (e.down) {
      // A repeated press of a held key is no new press; only the change from up to down counts.
      if (!down_[i]) pressed_[i] = true;
      down_[i] = true;
    } else {
      if (down_[i]) released_[i] = true;
      down_[i] = false;
    }
  }
  queued_.clear();
}

}  // namespace gostop::platform
