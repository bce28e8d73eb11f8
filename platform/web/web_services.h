// The device services of the page, in the browser: each one a thin layer over the page's own
// JavaScript (web/morvane.js), reached through EM_JS.
//
//   log        console lines
//   sound      Web Audio, the context resumed on the first touch
//   browser    window.open, from within the touch that asked for it (no pop-up blocker then)
//   lifecycle  visibilitychange and pagehide as deactivate, coming back as activate; the back
//              key as popstate on a history entry pushed during the first touch; Wake Lock
//   network    navigator.onLine and its online/offline events
//   stores     the desktop's file store, in the page's memory file system, each flush copied
//              into localStorage (see WebStoreProvider)
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_store.h"
#include "platform/services.h"

namespace morvane::web {

class WebLog final : public Log {
 public:
  void debug(const std::string& line) override;
};

class WebSound final : public Sound {
 public:
  // `sounds` maps linkage names to files (relative ones under `baseDir`).
  WebSound(std::map<std::string, std::string> sounds, std::string baseDir, Log& log);
  void play(std::string_view linkage) override;
  void stopAll() override;

 private:
  Log& log_;
  std::map<std::string, std::string, std::less<>> sounds_;
  std::string baseDir_;
  std::vector<std::string> unknown_;  // told once each
};

class WebBrowser final : public Browser {
 public:
  explicit WebBrowser(Log& log) : log_(log) {}
  // http:// and https:// addresses, and the page's own pages by a plain relative path.
  static bool acceptable(std::string_view url);
  void open(std::string_view url, std::string_view window) override;

 private:
  Log& log_;
};

class WebLifecycle final : public Lifecycle {
 public:
  void setHandlers(LifecycleHandlers handlers) override { handlers_ = std::move(handlers); }
  // A page cannot close itself: the loop stops and the page says the game has ended.
  void exitApp() override;
  void keepAwake(bool on) override;

  // --- from the page
  // Fires invoke, then activate and stageActivate, once.
  void start();
  // The page was hidden (false) or shown again (true); handlers run only on a real change.
  void setActive(bool on);
  void back();
  bool ended() const { return ended_; }

 private:
  LifecycleHandlers handlers_;
  bool started_ = false;
  bool active_ = false;
  bool ended_ = false;
};

class WebNetworkInfo final : public NetworkInfo {
 public:
  // One interface, "browser", active while the browser says it is online.
  std::vector<NetworkInterfaceInfo> interfaces() const override;
  void setChangeHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
  // From the page's online and offline events.
  void changed() const {
    if (handler_) handler_();
  }

 private:
  std::function<void()> handler_;
};

// The file store, kept in the page's memory file system under `folder`, with every change that
// reaches the device copied at once into localStorage, from which the page fills the folder
// again before the game starts. localStorage is written synchronously: once flush() returns,
// the save is the browser's, and a page killed right after it loses nothing. IndexedDB (IDBFS
// and FS.syncfs) would be asynchronous, and a kill before its transaction ends would lose the
// save the game believes made.
class WebStoreProvider final : public StoreProvider {
 public:
  WebStoreProvider(std::string folder, Log& log);
  ~WebStoreProvider() override;
  KeyValueStore& open(std::string_view name) override;

 private:
  class Store;
  std::string folder_;
  FileStoreProvider files_;
  std::map<std::string, std::unique_ptr<Store>, std::less<>> stores_;
};

}  // namespace morvane::web
