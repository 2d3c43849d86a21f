// Owned objects of any type, destroyed in reverse order of creation: the objects of a scene and
// the persistent objects of a runtime.
#pragma once

#include <cstddef>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace gostop::platform {

// A list of owned objects of mixed types.
class ObjectStore {
 public:
  ObjectStore() = default;
  ObjectStore(const ObjectStore&) = delete;
  ObjectStore& operator=(const ObjectStore&) = delete;
  ~ObjectStore() { clear(); }

  template <class T, class... Args>
  T& emplace(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *object;
    slots_.push_back({std::type_index(typeid(T)), std::move(object)});
    return ref;
  }
  // The first object created with exactly type T, or null.
  template <class T>
  T* find() const {
    for (const Slot& slot : slots_) {
      if (slot.type == std::type_index(typeid(T))) return static_cast<T*>(slot.object.get());
    }
    return nullptr;
  }
  // Destroys one object; false if it is not in the store.
  bool destroy(const void* object);
  // Destroys all objects, newest first. Objects created while clearing are destroyed too.
  void clear();
  std::size_t size() const;

 private:
  struct Slot {
    std::type_index type;
    std::shared_ptr<void> object;
  };
  std::vector<Slot> slots_;  // never an empty slot: destroy and clear take the slot out before the object goes
};

}  // namespace gostop::platform
