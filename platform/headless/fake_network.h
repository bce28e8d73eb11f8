// Network information that tests and the test driver set by hand. It starts online with one
// active interface, "fake0". Every setter calls the change handler only when the list it leaves
// differs from the one before, and only after the new list is in place.
#pragma once

#include <functional>
#include <vector>

#include "platform/services.h"

namespace morvane {

class FakeNetworkInfo final : public NetworkInfo {
 public:
  // One active interface, "fake0".
  FakeNetworkInfo();

  // The list as last set.
  std::vector<NetworkInterfaceInfo> interfaces() const override;
  // Sets the function a change calls (empty: none).
  void setChangeHandler(std::function<void()> handler) override;

  // Makes every listed interface active or inactive; going online with none listed lists "fake0".
  void setConnected(bool on);
  // Replaces the whole list.
  void setInterfaces(std::vector<NetworkInterfaceInfo> list);
  // True if any listed interface is active.
  bool connected() const;
  // True if a change handler is set, i.e. someone listens for changes.
  bool hasChangeHandler() const { return static_cast<bool>(handler_); }

 private:
  std::vector<NetworkInterfaceInfo> list_;
  std::function<void()> handler_;
};

}  // namespace morvane
