// Network information: the desktop's interface list and change notices, and the fake the tests
// and the test driver drive.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <net/if.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/headless/fake_network.h"
#ifndef __EMSCRIPTEN__  // the netlink watcher is Linux only; the browser build has none
#include "platform/linux_network.h"
#endif

namespace morvane {
namespace {

using namespace std::chrono_literals;

#ifndef __EMSCRIPTEN__

// A copy, since the lists come by value.
std::optional<NetworkInterfaceInfo> find(const std::vector<NetworkInterfaceInfo>& list,
                                         const std::string& name) {
  const auto it = std::find_if(list.begin(), list.end(),
                               [&](const NetworkInterfaceInfo& i) { return i.name == name; });
  if (it == list.end()) return std::nullopt;
  return *it;
}

// Interface flags through the ioctl path, independent of the getifaddrs path under test.
std::optional<unsigned> ioctlFlags(const std::string& name) {
  const int sock = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (sock < 0) return std::nullopt;
  ifreq request{};
  name.copy(request.ifr_name, IFNAMSIZ - 1);
  const int rc = ::ioctl(sock, SIOCGIFFLAGS, &request);
  ::close(sock);
  if (rc != 0) return std::nullopt;
  return static_cast<unsigned short>(request.ifr_flags);
}

std::set<std::string> kernelInterfaceNames() {
  std::set<std::string> names;
  const std::unique_ptr<struct if_nameindex, decltype(&::if_freenameindex)> all(
      ::if_nameindex(), &::if_freenameindex);
  if (!all) return names;
  for (const struct if_nameindex* i = all.get(); i->if_index != 0; ++i) names.insert(i->if_name);
  return names;
}

TEST(LinuxNetworkInfoTest, ListsEachInterfaceOnceLoopbackNeverActive) {
  const LinuxNetworkInfo info;
  const auto list = info.interfaces();

  std::set<std::string> names;
  for (const auto& entry : list) {
    EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " listed twice";
  }
  // Interfaces without any address must be listed as well.
  EXPECT_EQ(names, kernelInterfaceNames());

  int loopbacks = 0;
  for (const auto& entry : list) {
    const auto flags = ioctlFlags(entry.name);
    ASSERT_TRUE(flags) << entry.name;
    const bool loopback = (*flags & IFF_LOOPBACK) != 0;
    loopbacks += loopback ? 1 : 0;
    const bool expected = (*flags & IFF_UP) && (*flags & IFF_RUNNING) && !loopback;
    EXPECT_EQ(entry.active, expected) << entry.name << " flags 0x" << std::hex << *flags;
  }
  EXPECT_GE(loopbacks, 1) << "this machine has a loopback interface";
  const auto lo = find(list, "lo");
  ASSERT_TRUE(lo);
  EXPECT_FALSE(lo->active);
}

TEST(LinuxNetworkInfoTest, NoticeSocketIsNonBlockingCloseOnExecAndQuiet) {
  LinuxNetworkInfo info;
  const int fd = info.fd();
  ASSERT_GE(fd, 0) << "the routing socket opens on this machine";
  EXPECT_NE(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);

  int calls = 0;
  info.setChangeHandler([&] { ++calls; });
  for (int i = 0; i < 3; ++i) info.poll();  // nothing pending: returns at once, nothing to report
  EXPECT_EQ(calls, 0);

  const LinuxNetworkInfo rereading(LinuxNetworkInfo::Watch::Rereading);
  EXPECT_EQ(rereading.fd(), -1);
  EXPECT_EQ(rereading.interfaces().size(), info.interfaces().size());
}

// A scratch interface the test owns: a dummy if the kernel has them, else one end of a veth pair.
// Removed again when the test ends, however it ends.
class ScratchInterface {
 public:
  explicit ScratchInterface(std::string name) : name_(std::move(name)), peer_(name_ + "p") {
    run("ip link del " + name_);  // left over from an interrupted run
  }
  ScratchInterface(const ScratchInterface&) = delete;
  ScratchInterface& operator=(const ScratchInterface&) = delete;
  ~ScratchInterface() {
    if (created_) run("ip link del " + name_);
  }

  // Creates the interface (down); false if neither kind can be made here.
  bool create() {
    if (run("ip link add " + name_ + " type dummy")) {
      created_ = true;
    } else if (run("ip link add " + name_ + " type veth peer name " + peer_)) {
      created_ = veth_ = true;
    }
    return created_;
  }
  bool up() { return run("ip link set " + name_ + " up"); }
  // For a veth pair: the far end up gives the near end a carrier, so it runs.
  bool peerUp() { return run("ip link set " + peer_ + " up"); }
  bool addAddress() { return run("ip addr add 192.0.2.77/32 dev " + name_); }
  bool remove() {
    created_ = !run("ip link del " + name_);
    return !created_;
  }
  const std::string& name() const { return name_; }
  bool veth() const { return veth_; }

 private:
  // Fixed commands built from our own names only.
  static bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
  }

  std::string name_;
  std::string peer_;
  bool created_ = false;
  bool veth_ = false;
};

struct WatchCase {
  LinuxNetworkInfo::Watch watch;
  std::chrono::milliseconds timeout;  // notices come at once; re-reading within a second
  const char* label;
};

// Names the case in failure messages.
void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.label; }

class LinuxNetworkNoticeTest : public ::testing::TestWithParam<WatchCase> {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to add a network interface";
    if (std::system("command -v ip >/dev/null 2>&1") != 0) GTEST_SKIP() << "no `ip` command";
    // Our process id keeps two test runs on one machine apart.
    scratch_.emplace("morv" + std::to_string(::getpid() % 100000));
  }

  // Serves notices the way the event loop does until `done` holds or the case's timeout passes.
  template <typename Done>
  bool serveUntil(LinuxNetworkInfo& info, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + GetParam().timeout;
    while (!done()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left <= 0ms) return false;
      const int wait = static_cast<int>(std::min<std::chrono::milliseconds>(left, 100ms).count());
      if (info.fd() >= 0) {
        pollfd waiting{info.fd(), POLLIN, 0};
        ::poll(&waiting, 1, wait);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
      }
      info.poll();
    }
    return true;
  }

  std::optional<ScratchInterface> scratch_;
};

TEST_P(LinuxNetworkNoticeTest, ReportsInterfaceAppearingRunningAndGoing) {
  LinuxNetworkInfo info(GetParam().watch);
  const std::string name = scratch_->name();
  int calls = 0;
  bool listedAtCall = false;
  bool activeAtCall = false;
  std::vector<NetworkInterfaceInfo> seenAtCall;
  // What the handler sees is what the game's check would see.
  info.setChangeHandler([&] {
    ++calls;
    seenAtCall = info.interfaces();
    const auto entry = find(seenAtCall, name);
    listedAtCall = entry.has_value();
    activeAtCall = entry.has_value() && entry->active;
  });

  if (!scratch_->create()) GTEST_SKIP() << "neither dummy nor veth interfaces can be made here";
  EXPECT_TRUE(serveUntil(info, [&] { return calls > 0 && listedAtCall; }))
      << "no notice that " << name << " appeared";
  EXPECT_FALSE(activeAtCall) << "a new interface is down";

  if (info.fd() >= 0) {
    // An address on a link that stays down is a notice that changes nothing we report. Other
    // programs (another run of these tests, say) may add or remove their own interfaces meanwhile,
    // and that is a change worth a call; so a call here must see a list other than the one before.
    info.poll();  // take in whatever was pending, so the list below is the one last reported
    const auto listBefore = info.interfaces();
    const int before = calls;
    ASSERT_TRUE(scratch_->addAddress());
    pollfd waiting{info.fd(), POLLIN, 0};
    EXPECT_EQ(::poll(&waiting, 1, 2000), 1) << "the kernel sends an address notice";
    info.poll();
    if (calls != before) {
      EXPECT_FALSE(std::equal(seenAtCall.begin(), seenAtCall.end(), listBefore.begin(), listBefore.end(),
                              [](const NetworkInterfaceInfo& a, const NetworkInterfaceInfo& b) {
                                return a.name == b.name && a.active == b.active;
                              }))
          << "the address notice was reported although no interface changed";
    }
  }

  ASSERT_TRUE(scratch_->up());
  if (scratch_->veth()) {
    // Up alone gives no carrier: up but not running is no connection.
    const auto upOnly = find(info.interfaces(), name);
    ASSERT_TRUE(upOnly);
    EXPECT_FALSE(upOnly->active) << name << " is up without a carrier";
    // The far end up gives it a carrier, so it runs, which must be reported.
    ASSERT_TRUE(scratch_->peerUp());
    EXPECT_TRUE(serveUntil(info, [&] { return activeAtCall; }))
        << "no notice that " << name << " runs";
  } else {
    // Whether an up dummy runs depends on the kernel; if it does, that must be reported.
    const auto flags = ioctlFlags(name);
    ASSERT_TRUE(flags);
    if (*flags & IFF_RUNNING) {
      EXPECT_TRUE(serveUntil(info, [&] { return activeAtCall; }))
          << "no notice that " << name << " runs";
    }
  }
  const auto entry = find(info.interfaces(), name);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->active, (ioctlFlags(name).value_or(0) & IFF_RUNNING) != 0);

  const int before = calls;
  ASSERT_TRUE(scratch_->remove());
  EXPECT_TRUE(serveUntil(info, [&] { return calls > before && !listedAtCall; }))
      << "no notice that " << name << " went";
  EXPECT_FALSE(find(info.interfaces(), name));
}

INSTANTIATE_TEST_SUITE_P(
    Watch, LinuxNetworkNoticeTest,
    ::testing::Values(WatchCase{LinuxNetworkInfo::Watch::Notices, 2000ms, "Notices"},
                      WatchCase{LinuxNetworkInfo::Watch::Rereading, 3000ms, "Rereading"}),
    [](const ::testing::TestParamInfo<WatchCase>& c) { return std::string(c.param.label); });

#endif  // __EMSCRIPTEN__

// --- the fake

TEST(FakeNetworkInfoTest, StartsOnlineWithOneInterface) {
  const FakeNetworkInfo fake;
  const auto list = fake.interfaces();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "fake0");
  EXPECT_TRUE(list[0].active);
  EXPECT_TRUE(fake.connected());
  EXPECT_FALSE(fake.hasChangeHandler());
}

TEST(FakeNetworkInfoTest, NotifiesOnChangeOnlyAndAfterTheChange) {
  struct Step {
    const char* what;
    std::function<void(FakeNetworkInfo&)> act;
    int calls;       // handler calls so far
    bool connected;  // what the handler (and afterwards anyone) sees
  };
  const std::vector<NetworkInterfaceInfo> two{{"lo", false}, {"wlan0", true}};
  const std::vector<Step> steps{
      {"go offline", [](auto& f) { f.setConnected(false); }, 1, false},
      {"offline again", [](auto& f) { f.setConnected(false); }, 1, false},
      {"back online", [](auto& f) { f.setConnected(true); }, 2, true},
      {"same list again", [](auto& f) { f.setInterfaces({{"fake0", true}}); }, 2, true},
      {"new list", [&](auto& f) { f.setInterfaces(two); }, 3, true},
      {"new list again", [&](auto& f) { f.setInterfaces(two); }, 3, true},
      {"all off", [](auto& f) { f.setConnected(false); }, 4, false},
      {"no interfaces", [](auto& f) { f.setInterfaces({}); }, 5, false},
      {"online from none", [](auto& f) { f.setConnected(true); }, 6, true},
  };

  FakeNetworkInfo fake;
  int calls = 0;
  bool seen = true;
  fake.setChangeHandler([&] {
    ++calls;
    seen = fake.connected();
  });
  for (const auto& step : steps) {
    step.act(fake);
    EXPECT_EQ(calls, step.calls) << step.what;
    EXPECT_EQ(seen, step.connected) << step.what;
    EXPECT_EQ(fake.connected(), step.connected) << step.what;
  }
  // "all off" turns off every interface, not just the first.
  fake.setInterfaces(two);
  fake.setConnected(false);
  for (const auto& entry : fake.interfaces()) EXPECT_FALSE(entry.active) << entry.name;
}

TEST(FakeNetworkInfoTest, ReplacedOrClearedHandler) {
  FakeNetworkInfo fake;
  fake.setConnected(false);  // no handler yet: the change just happens
  EXPECT_FALSE(fake.connected());

  int first = 0;
  int second = 0;
  fake.setChangeHandler([&] { ++first; });
  fake.setChangeHandler([&] { ++second; });
  fake.setConnected(true);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // A handler that removes itself while it runs is called once and then no more.
  fake.setChangeHandler([&] {
    ++second;
    fake.setChangeHandler(nullptr);
  });
  fake.setConnected(false);
  fake.setConnected(true);
  EXPECT_EQ(second, 2);
  EXPECT_FALSE(fake.hasChangeHandler());
}

}  // namespace
}  // namespace morvane
