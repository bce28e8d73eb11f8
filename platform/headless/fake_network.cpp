/*
 * Keeps a list of network interfaces and calls one handler when that list changes. setConnected
 * edits a copy and hands it to setInterfaces, which alone compares, stores and notifies, so both
 * setters follow the same rule. The handler runs synchronously, before the setter returns.
 */
#include "platform/headless/fake_network.h"

#include <algorithm>
#include <utility>

namespace morvane {

FakeNetworkInfo::FakeNetworkInfo() : list_{{"fake0", true}} {}

std::vector<NetworkInterfaceInfo> FakeNetworkInfo::interfaces() const { return list_; }

void FakeNetworkInfo::setChangeHandler(std::function<void()> handler) {
  handler_ = std::move(handler);
}

void FakeNetworkInfo::setConnected(bool on) {
  auto list = list_;
  for (auto& entry : list) entry.active = on;
  if (on && list.empty()) list.push_back({"fake0", true});
  setInterfaces(std::move(list));
}

void FakeNetworkInfo::setInterfaces(std::vector<NetworkInterfaceInfo> list) {
  // Order counts: the same two entries swapped are a change. Lists of different lengths compare
  // unequal without reading past the shorter one.
  const bool same = std::equal(list.begin(), list.end(), list_.begin(), list_.end(),
                               [](const NetworkInterfaceInfo& a, const NetworkInterfaceInfo& b) {
                                 return a.name == b.name && a.active == b.active;
                               });
  if (same) return;
  list_ = std::move(list);
  if (!handler_) return;
  // A copy, so the handler may replace itself while it runs.
  const auto handler = handler_;
  handler();
}

bool FakeNetworkInfo::connected() const {
  return std::any_of(list_.begin(), list_.end(),
                     [](const NetworkInterfaceInfo& i) { return i.active; });
}

}  // namespace morvane
