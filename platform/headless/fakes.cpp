/*
 * Records log lines, sound requests, opened pages and key presses in vectors, and fires lifecycle
 * handlers synchronously on the caller's stack. Text that arrives as a string_view is copied into
 * an owned string, so the records do not depend on the caller's buffer.
 */
#include "platform/headless/fakes.h"

#include <cstdio>

namespace morvane {

void MemoryLog::debug(const std::string& line) {
  lines_.push_back(line);
  if (echo_) std::fprintf(stderr, "[log] %s\n", line.c_str());
}

std::vector<std::string> MemoryLog::takeNew() {
  std::vector<std::string> fresh(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
  taken_ = lines_.size();
  return fresh;
}

void FakeSound::play(std::string_view linkage) {
  calls_.push_back({SoundCall::Kind::Play, std::string(linkage)});
}

void FakeSound::stopAll() { calls_.push_back({SoundCall::Kind::StopAll, {}}); }

std::vector<std::string> FakeSound::played() const {
  std::vector<std::string> names;
  for (const SoundCall& c : calls_)
    if (c.kind == SoundCall::Kind::Play) names.push_back(c.linkage);
  return names;
}

void FakeBrowser::open(std::string_view url, std::string_view window) {
  opened_.push_back({std::string(url), std::string(window)});
}

// Handlers are copied before the call: a handler may replace the set while it runs.
void FakeLifecycle::activate() {
  if (auto fn = handlers_.activate) fn();
}

void FakeLifecycle::deactivate() {
  if (auto fn = handlers_.deactivate) fn();
}

void FakeLifecycle::invoke() {
  if (auto fn = handlers_.invoke) fn();
}

void FakeLifecycle::stageActivate() {
  if (auto fn = handlers_.stageActivate) fn();
}

bool FakeLifecycle::pressKey(Key key) {
  KeyEvent ev{key, false};
  if (auto fn = handlers_.key) fn(ev);
  // Recorded after the handler has run, so the outcome is known; without a handler it stays false.
  keys_.push_back({key, ev.defaultPrevented});
  return ev.defaultPrevented;
}

std::string_view keyName(Key key) {
  switch (key) {
    case Key::Back: return "back";
    case Key::Menu: return "menu";
    case Key::Search: return "search";
  }
  return "?";
}

}  // namespace morvane
