/*
 * Removes objects so that their destructors can safely call back into the store: the slot leaves
 * the list before the object is released.
 */
#include "platform/runtime/object_store.h"

namespace gostop::platform {

bool ObjectStore::destroy(const void* object) {
  for (auto it = slots_.begin(); it != slots_.end(); ++it) {
    if (it->object.get() == object) {
      std::shared_ptr<void> doomed = std::move(it->object);
      // Invalidates the iterator, so the function has to return without continuing the loop.
      slots_.erase(it);
      doomed.reset();  // the destructor may add or destroy other objects
      return true;
    }
  }
  return false;
}

void ObjectStore::clear() {
  // Checks the list afresh each time, which also catches objects that a destructor has just added.
  while (!slots_.empty()) {
    std::shared_ptr<void> doomed = std::move(slots_.back().object);
    slots_.pop_back();
    doomed.reset();
  }
}

std::size_t ObjectStore::size() const { return slots_.size(); }

}  // namespace gostop::platform
