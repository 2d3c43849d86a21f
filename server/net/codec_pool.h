// Compressors and decompressors lent to connections for one message at a time. A zlib deflate state
// takes about 256 KiB; one per connection made 5,000 idle connections hold over a gigabyte. A state is
// reset before every body, so which one compresses a reply does not change its bytes, and a pool as
// large as the number of messages being coded at once (about one per I/O thread) serves every
// connection. Thread-safe.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "net/codec/raw_deflater.h"
#include "net/codec/raw_inflater.h"

namespace gostop::server {

class CodecPool {
 public:
  template <typename T>
  class Lease {
   public:
    Lease(CodecPool& pool, std::unique_ptr<T> item) : pool_(pool), item_(std::move(item)) {}
    ~Lease() { pool_.give_back(std::move(item_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    T& operator*() { return *item_; }

   private:
    CodecPool& pool_;
    std::unique_ptr<T> item_;
  };

  // At most `keep` of each kind wait in the pool; more made in a burst are freed when given back.
  explicit CodecPool(std::size_t keep = 8) : keep_(keep) {}

  Lease<net::RawDeflater> deflater();
  Lease<net::RawInflater> inflater();

 private:
  void give_back(std::unique_ptr<net::RawDeflater> item);
  void give_back(std::unique_ptr<net::RawInflater> item);

  std::mutex mutex_;
  std::size_t keep_;
  std::vector<std::unique_ptr<net::RawDeflater>> deflaters_;
  std::vector<std::unique_ptr<net::RawInflater>> inflaters_;
};

}  // namespace gostop::server
