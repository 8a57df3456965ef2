// A disk as slow as a busy or old one, for the real game under test: preloaded into it
// (LD_PRELOAD), every fsync and fdatasync waits 150 ms before it syncs. The placement test builds
// it itself:
//   c++ -shared -fPIC -O2 -o slow_disk.so tests/placement/slow_disk.cpp -ldl
#include <dlfcn.h>
#include <time.h>

namespace {

constexpr long kSyncDelayNanoseconds = 150L * 1000 * 1000;

void WaitForTheDisk() {
  timespec left{0, kSyncDelayNanoseconds};
  while (nanosleep(&left, &left) != 0) {
  }
}

template <typename Call>
Call Next(const char* name) {
  return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto next = Next<int (*)(int)>("fsync");
  WaitForTheDisk();
  return next(fd);
}

extern "C" int fdatasync(int fd) {
  static const auto next = Next<int (*)(int)>("fdatasync");
  WaitForTheDisk();
  return next(fd);
}
