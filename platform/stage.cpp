#include "platform/stage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/art_loader.h"

namespace morvane {

namespace {

const Symbol& emptySymbol() {
  static const Symbol s = [] {
    Symbol e;
    e.name = "(empty)";
    return e;
  }();
  return s;
}

}  // namespace

Stage::Stage(std::shared_ptr<const ArtLibrary> library, int fps)
    : library_(std::move(library)), fps_(fps > 0 ? fps : kDefaultFps) {
  const Symbol* rootSymbol = library_->find(library_->root);
  root_ = std::make_shared<Clip>(*this, rootSymbol ? *rootSymbol : emptySymbol(), library_, nullptr, -1);
  root_->setName("root");
  overlay_ = std::make_shared<Clip>(*this, emptySymbol(), library_, nullptr, -1);
  overlay_->setName("overlay");
}

Stage::~Stage() = default;

Stage::FoundSymbol Stage::findSymbol(const std::string& name) const {
  if (const Symbol* s = library_->find(name)) return {s, library_};
  for (const auto& [partName, part] : parts_)
    if (const Symbol* s = part->find(name)) return {s, part};
  return {};
}

ClipRef Stage::create(const std::string& symbol) {
  FoundSymbol found = findSymbol(symbol);
  if (!found.symbol) {
    auto it = overlaySymbols_.find(symbol);
    if (it == overlaySymbols_.end()) return nullptr;
    // Device surfaces draw no images: the start's library serves them.
    return std::make_shared<Clip>(*this, *it->second, library_, nullptr, -1);
  }
  return std::make_shared<Clip>(*this, *found.symbol, std::move(found.library), nullptr, -1);
}

bool Stage::hasArtPart(const std::string& name) const {
  if (parts_.contains(name)) return true;
  const auto it = library_->parts.find(name);
  return it != library_->parts.end() && it->second.merged;
}

bool Stage::loadArtPart(const std::string& name, std::string& error) {
  if (hasArtPart(name)) return true;
  ArtLoadResult loaded = morvane::loadArtPart(*library_, name);
  if (!loaded.library) {
    error = std::move(loaded.error);
    return false;
  }
  // Two parts at once must not share a clip's name (each is checked against the start's art only).
  for (const auto& [otherName, other] : parts_)
    for (const auto& [clip, symbol] : loaded.library->symbols)
      if (other->find(clip)) {
        error = loaded.library->file + ": clip \"" + clip + "\" is also in part \"" + otherName +
                "\", which is loaded";
        return false;
      }
  parts_[name] = std::move(loaded.library);
  return true;
}

void Stage::dropArtPart(const std::string& name) {
  if (parts_.erase(name) > 0) ++artGeneration_;
}

void Stage::addOverlaySymbol(Symbol symbol) {
  auto owned = std::make_unique<Symbol>(std::move(symbol));
  const std::string name = owned->name;
  overlaySymbols_[name] = std::move(owned);
}

void Stage::warn(const std::string& line) const {
  if (warn_) warn_(line);
}

// --- clock

std::int64_t Stage::nextFrameTime() const {
  // Frame k is due at floor(k * 1000 / fps) ms, so the rate does not drift.
  return static_cast<std::int64_t>((frames_ + 1) * 1000 / static_cast<std::uint64_t>(fps_));
}

std::int64_t Stage::nextTimerTime() const {
  return timers_.empty() ? -1 : timers_.begin()->first.first;
}

// now + ms, held at the clock's end rather than wrapping into the past.
static std::int64_t later(std::int64_t now, std::int64_t ms) {
  ms = std::max<std::int64_t>(ms, 0);
  return ms > std::numeric_limits<std::int64_t>::max() - now ? std::numeric_limits<std::int64_t>::max() : now + ms;
}

void Stage::advance(std::int64_t ms) {
  const std::int64_t target = later(now_, ms);
  for (;;) {
    const std::int64_t frameAt = nextFrameTime();
    const std::int64_t timerAt = nextTimerTime();
    if (timerAt >= 0 && timerAt <= frameAt && timerAt <= target) {
      now_ = std::max(now_, timerAt);
      fireNextTimer();
    } else if (frameAt <= target) {
      if (skipStillFrames(target)) continue;
      now_ = std::max(now_, frameAt);
      frameStep();
    } else {
      break;
    }
  }
  now_ = target;
}

void Stage::stepFrame() { advance(nextFrameTime() - now_); }

// --- still stage

// A subtree that a frame step would leave as it is (see still()).
bool Stage::stillTree(const Clip& c) {
  if ((c.isPlaying() && c.totalFrames() > 1) || c.enteredByPlay() || c.pendingScript() ||
      !c.frameListeners_.empty())
    return false;
  for (const ClipRef& child : c.children())
    if (!stillTree(*child)) return false;
  return true;
}

bool Stage::still() const { return tweens_.empty() && stillTree(*root_) && stillTree(*overlay_); }

// Counts, without running them, the frame steps due before the next timer (a timer due at the
// same moment as a frame step runs first and may wake the stage) and up to `target`, when the
// stage is still. False, and nothing done, when fewer than two are due or the stage moves: one
// step costs no more than the check.
bool Stage::skipStillFrames(std::int64_t target) {
  const std::int64_t timerAt = nextTimerTime();
  const std::int64_t limit = timerAt >= 0 ? std::min(target, timerAt - 1) : target;
  if (limit < 0) return false;
  // The last frame k with floor(k * 1000 / fps) <= limit, without overflow for far limits.
  const auto fps = static_cast<std::uint64_t>(fps_);
  const auto q = static_cast<std::uint64_t>(limit / 1000), r = static_cast<std::uint64_t>(limit % 1000);
  const std::uint64_t last = q * fps + ((r + 1) * fps - 1) / 1000;
  if (last < frames_ + 2 || !still()) return false;
  frames_ = last;
  now_ = std::max(now_, static_cast<std::int64_t>(last / fps * 1000 + last % fps * 1000 / fps));
  return true;
}

// --- damage

void Stage::noteChange(const Clip& clip) {
  dirty_ = true;
  if (wholeDirty_) return;
  changed_.insert(&clip);
  // A stage that is never drawn (headless) keeps no long list: past this, it is all damage.
  if (changed_.size() > 4096) {
    wholeDirty_ = true;
    changed_.clear();
  }
}

void Stage::clearDirty() {
  dirty_ = wholeDirty_ = false;
  changed_.clear();
}

// --- timers

TimerId Stage::setTimeout(std::int64_t ms, std::function<void()> fn) {
  const TimerId id = nextTimerId_++;
  const auto key = std::make_pair(later(now_, ms), seq_++);
  timers_.emplace(key, Timer{id, 0, std::move(fn)});
  timerKeys_[id] = key;
  return id;
}

TimerId Stage::setInterval(std::int64_t ms, std::function<void()> fn) {
  const TimerId id = nextTimerId_++;
  const std::int64_t period = std::max<std::int64_t>(ms, 1);
  const auto key = std::make_pair(later(now_, period), seq_++);
  timers_.emplace(key, Timer{id, period, std::move(fn)});
  timerKeys_[id] = key;
  return id;
}

void Stage::cancel(TimerId id) {
  auto it = timerKeys_.find(id);
  if (it == timerKeys_.end()) return;
  timers_.erase(it->second);
  timerKeys_.erase(it);
}

bool Stage::active(TimerId id) const { return timerKeys_.count(id) != 0; }

void Stage::fireNextTimer() {
  auto it = timers_.begin();
  const auto due = it->first.first;
  Timer timer = std::move(it->second);
  timers_.erase(it);
  timerKeys_.erase(timer.id);
  if (timerObserver_) timerObserver_(timer.id);
  if (timer.period > 0) {
    // Rescheduled before the call, so the callback can cancel its own timer.
    const auto key = std::make_pair(later(due, timer.period), seq_++);
    timerKeys_[timer.id] = key;
    auto fn = timer.fn;
    timers_.emplace(key, std::move(timer));
    fn();
  } else {
    timer.fn();
  }
}

// --- tweens

TweenId Stage::tween(const ClipRef& clip, std::optional<double> toX, std::optional<double> toY,
                     std::int64_t ms, Ease ease, std::function<void()> done) {
  const TweenId id = nextTweenId_++;
  // A new tween of the same clip takes over from any running one, as a tween engine does.
  std::erase_if(tweens_, [&](const Tween& t) { return t.clip == clip; });
  tweens_.push_back({id, clip, clip->x(), clip->y(), toX, toY, now_, std::max<std::int64_t>(ms, 1), ease,
                     std::move(done)});
  return id;
}

void Stage::cancelTween(TweenId id) {
  std::erase_if(tweens_, [&](const Tween& t) { return t.id == id; });
}

bool Stage::tweening(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == id; });
}

void Stage::phaseTweens() {
  std::vector<std::function<void()>> finished;
  for (auto it = tweens_.begin(); it != tweens_.end();) {
    Tween& t = *it;
    const double p = std::clamp(static_cast<double>(now_ - t.start) / static_cast<double>(t.duration), 0.0, 1.0);
    const double e = t.ease == Ease::SineIn ? 1.0 - std::cos(p * M_PI / 2.0) : p;
    if (p >= 1.0) {
      // Lands exactly on the target.
      if (t.toX) t.clip->setX(*t.toX);
      if (t.toY) t.clip->setY(*t.toY);
      if (t.done) finished.push_back(std::move(t.done));
      it = tweens_.erase(it);
      continue;
    }
    if (t.toX) t.clip->setX(t.fromX + (*t.toX - t.fromX) * e);
    if (t.toY) t.clip->setY(t.fromY + (*t.toY - t.fromY) * e);
    ++it;
  }
  for (auto& fn : finished) fn();
}

// --- frame step

namespace {

// A subtree in display order (the clip, then each child's subtree), appended to `out`.
void collect(const ClipRef& c, std::vector<ClipRef>& out) {
  out.push_back(c);
  for (const ClipRef& child : c->children()) collect(child, out);
}

// The clips of a subtree that play, in display order. Nothing runs while the tree is walked.
// A clip that is stopped now cannot start during the playhead phase (no game code runs in it),
// so the others are left out.
void collectPlaying(const ClipRef& c, std::vector<ClipRef>& out) {
  if (c->isPlaying() && c->totalFrames() > 1) out.push_back(c);
  for (const ClipRef& child : c->children()) collectPlaying(child, out);
}

// The clips of a subtree whose frame script is due in this step, in display order. Nothing runs
// while the tree is walked, so plain references are enough until the list is made.
void collectDue(const Clip& c, std::vector<ClipRef>& out) {
  for (const ClipRef& child : c.children()) {
    if (child->enteredByPlay() || child->pendingScript()) out.push_back(child);
    collectDue(*child, out);
  }
}

}  // namespace

std::vector<ClipRef> Stage::snapshot() const {
  std::vector<ClipRef> out;
  out.reserve(snapshotSize_);  // the tree rarely changes size much between steps
  collect(root_, out);
  collect(overlay_, out);
  snapshotSize_ = out.size();
  return out;
}

void Stage::frameStep() {
  ++frames_;
  std::vector<ClipRef> playing;
  playing.reserve(snapshotSize_);
  collectPlaying(root_, playing);
  collectPlaying(overlay_, playing);
  phasePlayheads(playing);
  phaseFrameEvent(snapshot());
  phaseTweens();
  phaseScripts();
}

// Every playing clip on the stage moves one frame; children follow their spans.
void Stage::phasePlayheads(const std::vector<ClipRef>& clips) {
  for (const ClipRef& c : clips)
    if (c->onStage()) c->stepPlayhead();
}

// The per-frame event reaches each listening clip that is on the stage.
void Stage::phaseFrameEvent(const std::vector<ClipRef>& clips) {
  for (const ClipRef& c : clips)
    if (c->onStage()) c->dispatchFrame();
}

// Scripts of frames entered by playing and scripts attached to the frame already shown, in one
// pass in display order (stage.h). The list is made first: what a script attaches waits.
void Stage::phaseScripts() {
  std::vector<ClipRef> due;
  for (const ClipRef& top : {root_, overlay_}) {
    if (top->enteredByPlay() || top->pendingScript()) due.push_back(top);
    collectDue(*top, due);
  }
  for (const ClipRef& c : due) c->runEnteredScript();
}

// --- pointer input

namespace {

// Deepest clip under a point in the subtree of `c`, topmost child first.
Clip* hitIn(Clip& c, const Transform& parentToStage, Point p) {
  if (!c.visible() || !c.inputEnabled()) return nullptr;
  const Transform toStage = parentToStage * c.localTransform();
  const auto& kids = c.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (Clip* hit = hitIn(**it, toStage, p)) return hit;
  const Point local = toStage.inverted().apply(p);
  const Symbol& s = c.symbol();
  if (s.hitArea) return s.hitArea->contains(local) ? &c : nullptr;
  for (const Shape& shape : s.shapes) {
    if (!shape.frames.contains(c.currentFrame(), s.frames)) continue;
    const Rect box = shapeBounds(shape);
    if (!box.empty() && box.contains(local)) return &c;
  }
  return nullptr;
}

}  // namespace

Clip* Stage::hitTest(Point p) const {
  if (Clip* hit = hitIn(*overlay_, Transform{}, p)) return hit;
  return hitIn(*root_, Transform{}, p);
}

bool Stage::handCursor() const {
  for (Clip* c = hitTest(pointer_); c; c = c->parent())
    if (c->buttonMode && (c->hasAnyListener(PointerEventType::Click) || c->hasAnyListener(PointerEventType::Press)))
      return true;
  return false;
}

void Stage::dispatch(Clip* target, PointerEventType type, Point p) {
  if (!target) return;
  // The path is fixed before any handler runs: handlers may change the tree.
  std::vector<ClipRef> path;
  for (Clip* c = target; c; c = c->parent()) path.push_back(c->shared_from_this());
  PointerEvent ev{type, target, target, p};
  for (const ClipRef& c : path) c->dispatchPointer(ev);
}

void Stage::pointerDown(Point p) {
  pointer_ = p;
  pointerDown_ = true;
  Clip* target = hitTest(p);
  pressTarget_ = target ? target->weak_from_this() : std::weak_ptr<Clip>{};
  dispatch(target, PointerEventType::Press, p);
}

void Stage::pointerMove(Point p) {
  pointer_ = p;
}

void Stage::pointerUp(Point p) {
  pointer_ = p;
  pointerDown_ = false;
  Clip* target = hitTest(p);
  const ClipRef pressed = pressTarget_.lock();
  pressTarget_.reset();
  if (!target) return;
  const ClipRef keep = target->shared_from_this();
  dispatch(target, PointerEventType::Release, p);
  // A click is a press and a release on the same clip (still taking input).
  if (pressed && pressed.get() == target && hitTest(p) == target) dispatch(target, PointerEventType::Click, p);
}

// --- scopes

TimerId TimerScope::delay(std::int64_t ms, std::function<void()> fn) {
  std::erase_if(timers_, [&](TimerId id) { return !stage_->active(id); });
  const TimerId id = stage_->setTimeout(ms, std::move(fn));
  timers_.push_back(id);
  return id;
}

TimerId TimerScope::repeat(std::int64_t ms, std::function<void()> fn) {
  std::erase_if(timers_, [&](TimerId id) { return !stage_->active(id); });
  const TimerId id = stage_->setInterval(ms, std::move(fn));
  timers_.push_back(id);
  return id;
}

TweenId TimerScope::tween(const ClipRef& clip, std::optional<double> toX, std::optional<double> toY,
                          std::int64_t ms, Ease ease, std::function<void()> done) {
  std::erase_if(tweens_, [&](TweenId id) { return !stage_->tweening(id); });
  const TweenId id = stage_->tween(clip, toX, toY, ms, ease, std::move(done));
  tweens_.push_back(id);
  return id;
}

void TimerScope::cancel(TimerId id) {
  stage_->cancel(id);
  std::erase(timers_, id);
}

void TimerScope::cancelAll() {
  for (TimerId id : timers_) stage_->cancel(id);
  for (TweenId id : tweens_) stage_->cancelTween(id);
  timers_.clear();
  tweens_.clear();
}

}  // namespace morvane
