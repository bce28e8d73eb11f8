/*
 * Turns the game's calls for logging, sound, links, lifecycle, network state and saving into
 * JavaScript calls on the page. Play requests and links are checked here first, and refusals go to
 * the log. Lifecycle events run the other way: the page's entry points call start, setActive and
 * back, which pass them to handlers_, and nothing reaches a handler through setActive before start
 * or after the end. Stores are wrapped so that the page hears when files have changed.
 */
#include "platform/web/web_services.h"

#include <emscripten.h>

#include <algorithm>

// The page's side of each service is in web/morvane.js (object `Page`).
EM_JS(void, page_log, (const char* line), { Page.log(UTF8ToString(line)); });
EM_JS(void, page_play_sound, (const char* path), { Page.playSound(UTF8ToString(path)); });
EM_JS(void, page_stop_sounds, (), { Page.stopSounds(); });
EM_JS(void, page_open, (const char* url, const char* target),
      { Page.open(UTF8ToString(url), UTF8ToString(target)); });
EM_JS(void, page_keep_awake, (int on), { Page.keepAwake(!!on); });
EM_JS(void, page_ended, (), { Page.ended(); });
EM_JS(int, page_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(void, page_saved, (const char* folder), { Page.saved(UTF8ToString(folder)); });

namespace morvane::web {

void WebLog::debug(const std::string& line) { page_log(line.c_str()); }

// The entries are copied into a container whose find takes a string_view, which the parameter's
// own map type does not accept.
WebSound::WebSound(std::map<std::string, std::string> sounds, std::string baseDir, Log& log)
    : log_(log), sounds_(sounds.begin(), sounds.end()), baseDir_(std::move(baseDir)) {}

void WebSound::play(std::string_view linkage) {
  const auto it = sounds_.find(linkage);
  if (it == sounds_.end()) {
    const std::string name(linkage);
    // Each unknown name is logged once, however often it is played.
    if (std::find(unknown_.begin(), unknown_.end(), name) == unknown_.end()) {
      unknown_.push_back(name);
      log_.debug("sound: no sound is registered as " + name);
    }
    return;
  }
  std::string path = it->second;
  // Only a relative path gets the base: with base "/a", "b.mp3" becomes "/a/b.mp3", while "/b.mp3"
  // stays as it is.
  if (!path.empty() && path.front() != '/' && !baseDir_.empty()) path = baseDir_ + "/" + path;
  page_play_sound(path.c_str());
}

void WebSound::stopAll() { page_stop_sounds(); }

bool WebBrowser::acceptable(std::string_view url) {
  const auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
  };
  if (url.empty() || url.size() > 2000) return false;
  if (std::any_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // count as control characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f || c == '\\';
      }))
    return false;
  const std::string head = lower(url.substr(0, 8));
  if (head.starts_with("https://") || head.starts_with("http://")) return url.size() > head.find("//") + 2;
  // The page's own pages: a relative path, with no scheme (javascript:, data:) and no host.
  return url.find(':') == std::string_view::npos && !url.starts_with("/") && url.find("..") == std::string_view::npos;
}

void WebBrowser::open(std::string_view url, std::string_view window) {
  if (!acceptable(url)) {
    std::string shown(url.substr(0, 200));
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    log_.debug("browser: refused to open \"" + shown + "\" (only http://, https:// and the game's own pages)");
    return;
  }
  // A string_view need not end in a zero byte, hence the copies; they live until the call returns.
  page_open(std::string(url).c_str(), std::string(window.empty() ? "_blank" : window).c_str());
}

void WebLifecycle::exitApp() {
  if (ended_) return;
  // Must come before ended_ is set, since setActive does nothing afterwards and the deactivate
  // handler would be missed.
  setActive(false);
  ended_ = true;
  page_ended();
}

void WebLifecycle::keepAwake(bool on) { page_keep_awake(on ? 1 : 0); }

void WebLifecycle::start() {
  if (started_) return;
  // Set before the handlers run, because setActive ignores calls until then. If invoke ends the
  // app, the activation below does nothing.
  started_ = true;
  if (handlers_.invoke) handlers_.invoke();
  setActive(true);
}

void WebLifecycle::setActive(bool on) {
  if (!started_ || on == active_ || ended_) return;
  active_ = on;
  if (on) {
    if (handlers_.activate) handlers_.activate();
    if (handlers_.stageActivate) handlers_.stageActivate();
  } else if (handlers_.deactivate) {
    handlers_.deactivate();
  }
}

void WebLifecycle::back() {
  if (!handlers_.key || ended_) return;
  KeyEvent ev{Key::Back};
  handlers_.key(ev);
  // Unhandled, a phone's back key would leave the app; the page stays (the history entry that
  // caught the key is pushed again by the page either way).
}

std::vector<NetworkInterfaceInfo> WebNetworkInfo::interfaces() const {
  return {NetworkInterfaceInfo{"browser", page_online() != 0}};
}

// A file store whose device writes are copied into localStorage as they happen.
class WebStoreProvider::Store final : public KeyValueStore {
 public:
  Store(KeyValueStore& inner, const std::string& folder) : inner_(inner), folder_(folder) {}
  const std::string& name() const override { return inner_.name(); }
  std::size_t size() const override { return inner_.size(); }
  bool has(std::string_view key) const override { return inner_.has(key); }
  std::optional<StoreValue> read(std::string_view key) const override { return inner_.read(key); }
  bool write(std::string_view key, StoreValue value) override { return inner_.write(key, std::move(value)); }
  bool flush() override {
    const bool ok = inner_.flush();
    // After a failed flush the page is not told, so write alone never triggers a copy.
    if (ok) page_saved(folder_.c_str());
    return ok;
  }
  void clear() override {
    inner_.clear();
    page_saved(folder_.c_str());
  }
  std::vector<std::string> keys() const override { return inner_.keys(); }
  void setAside(const std::string& reason) override {
    inner_.setAside(reason);
    page_saved(folder_.c_str());
  }

 private:
  KeyValueStore& inner_;
  // Refers to the provider's own string, so a Store must not outlive its provider.
  const std::string& folder_;
};

WebStoreProvider::WebStoreProvider(std::string folder, Log& log) : folder_(folder), files_(std::move(folder), log) {}

WebStoreProvider::~WebStoreProvider() = default;

KeyValueStore& WebStoreProvider::open(std::string_view name) {
  // Opening a name again gives the same wrapper, and its address holds as stores_ grows because
  // the map keeps only a pointer.
  if (const auto it = stores_.find(name); it != stores_.end()) return *it->second;
  KeyValueStore& inner = files_.open(name);
  auto store = std::make_unique<Store>(inner, folder_);
  Store& ref = *store;
  stores_.emplace(std::string(name), std::move(store));
  return ref;
}

}  // namespace morvane::web
