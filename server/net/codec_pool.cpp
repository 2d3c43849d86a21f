/*
 * Keeps free compressors and decompressors in two lists under one mutex. A lease takes an item
 * from its list, or a new one if the list is empty, and hands it back when destroyed, so the pool
 * must outlive its leases.
 */
#include "server/net/codec_pool.h"

namespace gostop::server {

namespace {

template <typename T>
std::unique_ptr<T> take_or_make(std::mutex& mutex, std::vector<std::unique_ptr<T>>& free) {
  {
    // The lock ends with this block, so making a new item below does not hold up other threads.
    std::lock_guard lock(mutex);
    if (!free.empty()) {
      auto item = std::move(free.back());
      free.pop_back();
      return item;
    }
  }
  return std::make_unique<T>();
}

template <typename T>
void keep_or_free(std::mutex& mutex, std::vector<std::unique_ptr<T>>& free, std::size_t keep, std::unique_ptr<T> item) {
  if (!item) return;
  std::lock_guard lock(mutex);
  // With keep at 8, a ninth returned item stays in the parameter and is freed with it.
  if (free.size() < keep) free.push_back(std::move(item));
}

}  // namespace

CodecPool::Lease<net::RawDeflater> CodecPool::deflater() { return {*this, take_or_make(mutex_, deflaters_)}; }
CodecPool::Lease<net::RawInflater> CodecPool::inflater() { return {*this, take_or_make(mutex_, inflaters_)}; }

void CodecPool::give_back(std::unique_ptr<net::RawDeflater> item) {
  keep_or_free(mutex_, deflaters_, keep_, std::move(item));
}
void CodecPool::give_back(std::unique_ptr<net::RawInflater> item) {
  keep_or_free(mutex_, inflaters_, keep_, std::move(item));
}

}  // namespace gostop::server
