#include "platform/linux_network.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

namespace morvane {
namespace {

constexpr auto kRereadInterval = std::chrono::seconds(1);
// Bounds the work of one poll() during a flood of notices; the rest waits for the next poll().
constexpr int kMaxMessagesPerPoll = 256;

bool isActive(unsigned flags) {
  return (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
}

// getifaddrs gives one entry per link and one per address; the first entry of a name stands for
// the interface (links come first, in index order, and all entries carry the link's flags).
std::optional<std::vector<NetworkInterfaceInfo>> readInterfaces() {
  ifaddrs* head = nullptr;
  if (::getifaddrs(&head) != 0) return std::nullopt;
  const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> owner(head, &::freeifaddrs);

  std::vector<NetworkInterfaceInfo> list;
  for (const ifaddrs* entry = head; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_name == nullptr) continue;
    const std::string_view name = entry->ifa_name;
    const bool seen = std::any_of(list.begin(), list.end(),
                                  [&](const NetworkInterfaceInfo& i) { return i.name == name; });
    if (!seen) list.push_back({std::string(name), isActive(entry->ifa_flags)});
  }
  return list;
}

bool sameInterfaces(const std::vector<NetworkInterfaceInfo>& a,
                    const std::vector<NetworkInterfaceInfo>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const NetworkInterfaceInfo& x, const NetworkInterfaceInfo& y) {
                      return x.name == y.name && x.active == y.active;
                    });
}

int openNoticeSocket() {
  const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
  if (fd < 0) return -1;
  sockaddr_nl local{};
  local.nl_family = AF_NETLINK;
  local.nl_pid = 0;  // the kernel picks the port
  local.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

void LinuxNetworkInfo::Fd::reset(int fd) {
  if (fd_ >= 0 && fd_ != fd) ::close(fd_);
  fd_ = fd;
}

LinuxNetworkInfo::LinuxNetworkInfo(Watch watch)
    : known_(readInterfaces().value_or(std::vector<NetworkInterfaceInfo>{})),
      lastReread_(std::chrono::steady_clock::now()) {
  // Opened after the first read: a notice that races the read is then still seen by poll().
  if (watch == Watch::Notices) socket_.reset(openNoticeSocket());
}

std::vector<NetworkInterfaceInfo> LinuxNetworkInfo::interfaces() const {
  // Read afresh so a check between polls sees the present state.
  return readInterfaces().value_or(known_);
}

void LinuxNetworkInfo::setChangeHandler(std::function<void()> handler) {
  handler_ = std::move(handler);
}

bool LinuxNetworkInfo::refresh() {
  lastReread_ = std::chrono::steady_clock::now();
  auto now = readInterfaces();
  if (!now || sameInterfaces(*now, known_)) return false;
  known_ = std::move(*now);
  return true;
}

bool LinuxNetworkInfo::drainNotices() {
  std::array<char, 8192> buffer{};
  bool any = false;
  for (int i = 0; i < kMaxMessagesPerPoll; ++i) {
    sockaddr_nl from{};
    socklen_t fromLength = sizeof from;
    const ssize_t got = ::recvfrom(socket_.get(), buffer.data(), buffer.size(), MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (got >= 0) {
      // Only the kernel's notices count; another process on the bus cannot make us re-read.
      if (fromLength == sizeof from && from.nl_pid == 0) any = true;
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return any;
    if (errno == ENOBUFS) {  // the kernel dropped notices: something changed, we don't know what
      any = true;
      continue;
    }
    // The socket is unusable: watch by re-reading from now on.
    socket_.reset();
    return true;
  }
  return any;
}

void LinuxNetworkInfo::poll() {
  bool due = false;
  if (socket_.get() >= 0) {
    due = drainNotices();
  } else {
    due = std::chrono::steady_clock::now() - lastReread_ >= kRereadInterval;
  }
  if (!due || !refresh() || !handler_) return;
  // A copy, so the handler may replace itself while it runs.
  const auto handler = handler_;
  handler();
}

}  // namespace morvane
