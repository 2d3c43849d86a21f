// Per-frame update functions registered by their owners and run in a fixed order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gostop::platform {

// The update hooks of a runtime. Each frame they run by `order` (lower first), ties in registration
// order. A hook added while the hooks run starts with the next frame; one removed while they run
// does not run again, not even later in the same frame. A hook that throws is reported to the error
// sink and stays registered. A Registration may outlive its UpdateHooks (it then does nothing).
class UpdateHooks {
 public:
  // Keeps a hook registered while it lives; destroying or resetting it removes the hook.
  class Registration {
   public:
    Registration() = default;
    Registration(std::weak_ptr<UpdateHooks*> hooks, std::uint64_t id) : hooks_(std::move(hooks)), id_(id) {}
    Registration(Registration&& other) noexcept;
    Registration& operator=(Registration&& other) noexcept;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() { reset(); }
    void reset();
    // False once reset, moved from, or its UpdateHooks has gone.
    bool active() const { return !hooks_.expired(); }

   private:
    std::weak_ptr<UpdateHooks*> hooks_;
    std::uint64_t id_ = 0;
  };

  explicit UpdateHooks(std::function<void(const std::string&)> error_sink = {});
  ~UpdateHooks() = default;
  UpdateHooks(const UpdateHooks&) = delete;
  UpdateHooks& operator=(const UpdateHooks&) = delete;

  [[nodiscard]] Registration add(int order, std::function<void()> hook);
  void remove(std::uint64_t id);
  std::size_t size() const;

  // Runs every hook once (called by the runtime's frame).
  void run();

 private:
  struct Entry {
    std::uint64_t id;
    int order;
    std::function<void()> hook;
    bool removed;
  };
  void merge_pending();

  std::function<void(const std::string&)> error_sink_;
  std::vector<Entry> entries_;  // sorted by (order, id)
  std::vector<Entry> pending_;  // added while running
  std::uint64_t next_id_ = 1;
  bool running_ = false;
  std::shared_ptr<UpdateHooks*> self_ = std::make_shared<UpdateHooks*>(this);  // registrations watch it
};

}  // namespace gostop::platform
