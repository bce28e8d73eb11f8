// Network information of the Linux desktop. The interface list comes from getifaddrs; change
// notices come from the kernel's routing socket (links and IPv4/IPv6 addresses). Nothing runs in
// the background: the event loop waits on fd() and calls poll() on the app's one thread.
//
// The change handler is called only when the list itself differs from the last one seen: an
// interface appeared or went, or one became active or inactive. A notice that changes nothing of
// that (an address added to a link that stays as it was) is drained without a call.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "platform/services.h"

namespace morvane {

class LinuxNetworkInfo final : public NetworkInfo {
 public:
  // How changes are found: the kernel's notices, or re-reading the list at most once a second.
  enum class Watch { Notices, Rereading };

  // Reads the list; with Watch::Notices opens the notice socket, falling back to re-reading.
  explicit LinuxNetworkInfo(Watch watch = Watch::Notices);
  LinuxNetworkInfo(const LinuxNetworkInfo&) = delete;
  LinuxNetworkInfo& operator=(const LinuxNetworkInfo&) = delete;
  ~LinuxNetworkInfo() override = default;

  // The machine's interfaces, each once, in the system's order; the last list seen if reading fails.
  std::vector<NetworkInterfaceInfo> interfaces() const override;
  // Sets the function poll() calls when the list or an active state changed (empty: none).
  void setChangeHandler(std::function<void()> handler) override;

  // The notice socket for an event loop to wait on, or -1 while re-reading (it can become -1).
  int fd() const { return socket_.get(); }
  // Drains pending notices without blocking (or re-reads when due) and reports a change.
  void poll();

 private:
  // Owns one file descriptor; closes it when replaced or destroyed.
  class Fd {
   public:
    // Holds nothing.
    Fd() = default;
    // Takes ownership of fd (-1 for none).
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // Closes the descriptor held.
    ~Fd() { reset(); }
    // The descriptor, or -1.
    int get() const { return fd_; }
    // Closes the descriptor held and takes fd instead (-1: holds nothing).
    void reset(int fd = -1);

   private:
    int fd_ = -1;
  };

  // Re-reads the list; true if it differs from the one seen last (which it then replaces).
  bool refresh();
  // Reads every message waiting on the socket; true if any came from the kernel.
  bool drainNotices();

  Fd socket_;
  std::vector<NetworkInterfaceInfo> known_;
  std::function<void()> handler_;
  std::chrono::steady_clock::time_point lastReread_;
};

}  // namespace morvane
