// The keys the client listens to, with their presses and releases of the current frame.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace gostop::platform {

enum class Key { back, tab, enter };  // back = Escape on a desktop, the phone's back key

// Key state. The backend (or a test) injects presses and releases at any time; they take effect at
// the start of the next frame, where `was_pressed` / `was_released` become true for that one frame.
// A press and a release injected between two frames (a tap) both show in the same frame.
class Keys {
 public:
  void press(Key key);
  void release(Key key);
  void tap(Key key) { press(key); release(key); }

  bool is_down(Key key) const { return down_[index(key)]; }
  bool was_pressed(Key key) const { return pressed_[index(key)]; }
  bool was_released(Key key) const { return released_[index(key)]; }

  // Called by the runtime at the start of each frame.
  void begin_frame();

 private:
  static constexpr std::size_t kCount = 3;
  static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
  struct Event {
    Key key;
    bool down;
  };
  std::vector<Event> queued_;
  std::array<bool, kCount> down_{};
  std::array<bool, kCount> pressed_{};
  std::array<bool, kCount> released_{};
};

}  // namespace gostop::platform
