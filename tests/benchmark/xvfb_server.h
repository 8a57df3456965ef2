// A private Xvfb server for the length of a benchmark run.
#pragma once

#include <sys/types.h>

#include <string>

namespace moza {

class XvfbServer {
 public:
  // Starts Xvfb on display number `display`, or on the first free one when `display` is negative,
  // and waits until it takes connections. Check `running()`.
  explicit XvfbServer(int display);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool running() const { return !name_.empty(); }
  const std::string& name() const { return name_; }  // ":N"

 private:
  pid_t pid_ = 0;
  std::string name_;
};

}  // namespace moza
