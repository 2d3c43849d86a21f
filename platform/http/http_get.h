// GET requests with a text answer, run off the main thread so a frame never waits for the network.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace gostop::platform {

// What one GET gave: the answer's body when the server answered (any status), or the transport
// failure as a text.
struct HttpAnswer {
  bool ok = false;          // the server answered
  int status = 0;           // its HTTP status
  std::string body;         // its body, as received
  std::string error;        // why there is no answer (connect refused, time-out, ...)
};

// A query key and its value, given unencoded; the client percent-encodes both in UTF-8.
using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// The progress of one GET. The main thread polls `done()` once per frame; the answer is read after.
class HttpRequest {
 public:
  bool done() const;
  // The answer; meaningful once done() is true.
  HttpAnswer answer() const;

 private:
  friend class HttpClient;
  void finish(HttpAnswer answer);
  mutable std::mutex mutex_;
  bool done_ = false;
  HttpAnswer answer_;
};

// An HTTP client for one service (host and port). Each get() runs on a worker thread of its own; a
// request nobody waits for any more simply finishes unseen. The destructor waits for the workers,
// which the time-out bounds.
class HttpClient {
 public:
  static constexpr std::chrono::seconds kDefaultTimeout{10};

  HttpClient(std::string host, int port, std::chrono::milliseconds timeout = kDefaultTimeout);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts GET `path`?query. The path is sent as given; the query is percent-encoded.
  std::shared_ptr<HttpRequest> get(const std::string& path, const QueryPairs& query);
  // Starts POST `path` with `body` of the given content type (a JSON request of a store, ...).
  std::shared_ptr<HttpRequest> post(const std::string& path, const std::string& body,
                                    const std::string& content_type = "application/json");

  const std::string& host() const { return host_; }
  int port() const { return port_; }

 private:
  void reap_finished();
  // Runs one request on a worker thread of its own; its result becomes the answer.
  std::shared_ptr<HttpRequest> start(bool is_post, std::string target, std::string body, std::string content_type);

  std::string host_;
  int port_;
  std::chrono::milliseconds timeout_;
  struct Worker {
    std::shared_ptr<HttpRequest> request;
    std::thread thread;
  };
  std::vector<Worker> workers_;
};

// Percent-encodes every byte of `text` except the unreserved ones (A-Z a-z 0-9 - _ . ~).
std::string percent_encode(const std::string& text);
// "key=value&key=value" with both sides percent-encoded.
std::string encode_query(const QueryPairs& query);

}  // namespace gostop::platform
