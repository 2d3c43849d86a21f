/*
 * Runs blocking httplib calls on worker threads and hands each result back through a shared
 * HttpRequest. get and post both end in start, which first clears away finished workers, then
 * launches a thread that fills an HttpAnswer and passes it to finish. The request's mutex is the
 * meeting point between that thread and the one polling done(). The worker list has no lock, so
 * requests on one client must be started from one thread at a time.
 */
#include "platform/http/http_get.h"

#include <httplib.h>

namespace gostop::platform {

bool HttpRequest::done() const {
  std::lock_guard lock(mutex_);
  return done_;
}

HttpAnswer HttpRequest::answer() const {
  std::lock_guard lock(mutex_);
  return answer_;
}

// Sets answer and flag under one lock, so a poller that has seen done() return true reads the
// complete answer.
void HttpRequest::finish(HttpAnswer answer) {
  std::lock_guard lock(mutex_);
  answer_ = std::move(answer);
  done_ = true;
}

HttpClient::HttpClient(std::string host, int port, std::chrono::milliseconds timeout)
    : host_(std::move(host)), port_(port), timeout_(timeout) {}

// A std::thread destroyed while still joinable ends the program, so every worker is joined here,
// including those whose request nobody holds any more.
HttpClient::~HttpClient() {
  for (Worker& worker : workers_) {
    if (worker.thread.joinable()) worker.thread.join();
  }
}

void HttpClient::reap_finished() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (it->request->done()) {
      // The join is brief: finish() is the last call the worker makes, so a request that is done
      // has a thread about to end.
      if (it->thread.joinable()) it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& path, const QueryPairs& query) {
  return start(false, query.empty() ? path : path + "?" + encode_query(query), {}, {});
}

std::shared_ptr<HttpRequest> HttpClient::post(const std::string& path, const std::string& body,
                                              const std::string& content_type) {
  return start(true, path, body, content_type);
}

std::shared_ptr<HttpRequest> HttpClient::start(bool is_post, std::string target, std::string body,
                                               std::string content_type) {
  reap_finished();
  auto request = std::make_shared<HttpRequest>();
  if (port_ < 1 || port_ > 65535 || host_.empty()) {
    // A bad address yields a request that is already done and has no thread, so callers handle it
    // like any other transport failure.
    request->finish({false, 0, {}, "bad service address " + host_ + ":" + std::to_string(port_)});
    return request;
  }
  // The thread works on copies of host, port and time-out and shares ownership of the request, so
  // finish() has a live target even when the caller has dropped its pointer.
  std::thread thread([request, host = host_, port = port_, timeout = timeout_, is_post, target = std::move(target),
                      body = std::move(body), content_type = std::move(content_type)] {
    HttpAnswer answer;
    try {
      httplib::Client client(host, port);
      // httplib takes whole seconds plus the remaining microseconds: 1500 ms is passed as 1 and
      // 500000.
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
      const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(timeout - seconds);
      client.set_connection_timeout(seconds.count(), micros.count());
      client.set_read_timeout(seconds.count(), micros.count());
      client.set_write_timeout(seconds.count(), micros.count());
      httplib::Result result = is_post ? client.Post(target.c_str(), body, content_type.c_str())
                                       : client.Get(target.c_str());
      if (result) {
        answer.ok = true;
        answer.status = result->status;
        answer.body = result->body;
      } else {
        answer.error = httplib::to_string(result.error());
      }
    } catch (const std::exception& e) {
      answer.error = e.what();
    }
    // Reached after a reply, a transport error or a caught exception alike; without it done()
    // would stay false and the worker would never be reaped.
    request->finish(std::move(answer));
  });
  workers_.push_back({request, std::move(thread)});
  return request;
}

std::string percent_encode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // The byte must be unsigned: 0xED as a negative char would give a negative index after the
  // shift. Here it gives kHex[14] and kHex[13], hence "%ED".
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

std::string encode_query(const QueryPairs& query) {
  std::string out;
  for (const auto& [key, value] : query) {
    if (!out.empty()) out.push_back('&');
    out += percent_encode(key);
    out.push_back('=');
    out += percent_encode(value);
  }
  return out;
}

}  // namespace gostop::platform
