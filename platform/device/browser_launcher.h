// Opens web pages in the desktop's browser.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace gostop::platform {

// Whether `url` may be handed to a browser: "http://" or "https://" followed by a host, with no
// blank, control character or quote anywhere. Anything else (a file path, an option, a script link)
// is refused.
bool is_web_url(std::string_view url);

// Starts `program url` as a child process with an argument vector (no shell ever reads the url) and
// reaps the children that have ended. Owned by the device services of one client.
class BrowserLauncher {
 public:
  BrowserLauncher() = default;
  ~BrowserLauncher();
  BrowserLauncher(const BrowserLauncher&) = delete;
  BrowserLauncher& operator=(const BrowserLauncher&) = delete;

  // False when the url is not a web url or the program could not be started (`error` says why).
  bool open(const std::string& program, const std::string& url, std::string& error);
  // Collects the children that have ended, without waiting.
  void reap();
  std::size_t running() const { return children_.size(); }

 private:
  std::vector<pid_t> children_;
};

}  // namespace gostop::platform
