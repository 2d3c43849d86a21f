/*
 * Checks a web address and starts a browser on it as a child process. open() refuses what
 * is_web_url() does not pass, collects children that have ended, then spawns the program and keeps
 * its pid until reap() has collected it.
 */
#include "platform/device/browser_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace gostop::platform {

bool is_web_url(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("https://")) {
    rest = url.substr(8);
  } else if (url.starts_with("http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/') return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\';
  });
}

BrowserLauncher::~BrowserLauncher() { reap(); }

bool BrowserLauncher::open(const std::string& program, const std::string& url, std::string& error) {
  if (!is_web_url(url)) {
    error = "not a web address";
    return false;
  }
  reap();
  std::string program_arg = program;
  std::string url_arg = url;
  char* argv[] = {program_arg.data(), url_arg.data(), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    // posix_spawnp returns the error number itself, so the text comes from rc and not from errno.
    error = std::string("cannot start ") + program + ": " + std::strerror(rc);
    return false;
  }
  children_.push_back(pid);
  return true;
}

void BrowserLauncher::reap() {
  // waitpid gives 0 for a child that still runs, which keeps its pid for the next call. ECHILD
  // means there is no such child left to wait for, so that pid is dropped as well.
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    return done == pid || (done < 0 && errno == ECHILD);
  });
}

}  // namespace gostop::platform
