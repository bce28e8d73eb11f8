/*
 * Moves a clip's playhead and keeps its children, scripts, look and handlers in step with it.
 * Frame changes go through enterFrame, which sets the frame, has syncChildren drop and create
 * timeline children, reports the change to the stage, then deals with the frame's script or art
 * stop. A jump runs the script at once; a played step only flags it, so runEnteredScript must
 * follow stepPlayhead. Children are owned through shared pointers but point back to their parent
 * with a raw one, so code here that takes a child out also clears that link.
 */
#include "platform/clip.h"

#include <algorithm>
#include <array>

#include "platform/stage.h"

namespace morvane {

// Building a clip builds its subtree too: syncChildren makes the children of frame 1, and their
// constructors do the same. Nothing on this path may call shared_from_this, because no shared
// pointer owns the clip yet.
Clip::Clip(Stage& stage, const Symbol& symbol, std::shared_ptr<const ArtLibrary> library, const Placement* placement,
           int placementIndex)
    : stage_(&stage),
      symbol_(&symbol),
      library_(std::move(library)),
      placement_(placement),
      placementIndex_(placementIndex) {
  if (placement_) {
    name_ = placement_->name;
    x_ = placement_->x;
    y_ = placement_->y;
    scaleX_ = placement_->scaleX;
    scaleY_ = placement_->scaleY;
    rotation_ = placement_->rotation;
    alpha_ = placement_->alpha;
    visible_ = placement_->visible;
    params_ = placement_->params;
  }
  // A text field starts with the placed text, else with the text drawn in the art.
  if (auto it = params_.find("text"); it != params_.end()) {
    text_ = it->second;
  } else {
    // The first text shape marked as a field wins, whatever frames it is drawn on.
    for (const Shape& s : symbol_->shapes)
      if (s.kind == ShapeKind::Text && s.field) {
        text_ = s.text;
        break;
      }
  }
  // An art stop on frame 1 has to be applied here, since the first frame is never entered through
  // enterFrame.
  playing_ = symbol_->frames > 1 && !symbol_->stopsAt(1);
  syncChildren();
}

// Game code may still hold a child after this clip is gone, and its raw parent pointer would then
// dangle.
Clip::~Clip() {
  for (const ClipRef& c : children_) c->parent_ = nullptr;
}

// Climbs to the topmost ancestor and compares it with the stage's two trees. A clip taken off the
// tree is its own top, or ends at a detached one, so the answer is false.
bool Clip::onStage() const {
  const Clip* c = this;
  while (c->parent_) c = c->parent_;
  return c == stage_->root().get() || c == stage_->overlay().get();
}

std::map<std::string, int> Clip::labelMap() const {
  std::map<std::string, int> map;
  // If a label is listed twice, the later entry wins.
  for (const auto& [label, frame] : symbol_->labels) map[label] = frame;
  return map;
}

void Clip::markDirty() const { stage_->noteChange(*this); }

// --- timeline

void Clip::gotoAndStop(int frame) {
  // Cleared before the equality test, so the clip stops even when it already shows the frame, and
  // before enterFrame, so a landed script that calls play() has the last word. Out-of-range frames
  // are clamped: with 10 frames, 0 goes to 1 and 99 to 10.
  playing_ = false;
  frame = std::clamp(frame, 1, symbol_->frames);
  if (frame == frame_) return;  // already shown: nothing runs
  enterFrame(frame, false);
}

void Clip::gotoAndPlay(int frame) {
  // Set before enterFrame so that the landed frame can still halt the clip, by its script or by an
  // art stop. A jump to the frame already shown skips both, and the clip plays on from there.
  playing_ = true;
  frame = std::clamp(frame, 1, symbol_->frames);
  if (frame == frame_) return;
  enterFrame(frame, false);
}

int Clip::labelledFrame(std::string_view label) const {
  // Frames start at 1, which leaves 0 free to mean no such label. Callers test for it, so an
  // unknown label changes neither the frame nor the playing state.
  const int f = frameOf(label);
  if (f == 0) stage_->warn("clip \"" + name_ + "\" (" + symbol_->name + "): no label \"" + std::string(label) + "\"");
  return f;
}

void Clip::gotoAndStop(std::string_view label) {
  if (const int f = labelledFrame(label)) gotoAndStop(f);
}

void Clip::gotoAndPlay(std::string_view label) {
  if (const int f = labelledFrame(label)) gotoAndPlay(f);
}

void Clip::nextFrame() {
  playing_ = false;
  if (frame_ < symbol_->frames) enterFrame(frame_ + 1, false);
}

const std::shared_ptr<const FrameScript>* Clip::scriptAt(int frame) const {
  // Frame 1 is slot 0. The returned pointer refers into scripts_ and goes stale when that vector
  // is resized, so callers copy the shared pointer before running the script.
  const auto at = static_cast<std::size_t>(frame - 1);
  return frame >= 1 && at < scripts_.size() && scripts_[at] ? &scripts_[at] : nullptr;
}

void Clip::enterFrame(int frame, bool byPlay) {
  frame_ = frame;
  // Both flags belong to the frame being left. If a script jumps after a played step but before
  // the script phase, the landed script runs now and runEnteredScript finds nothing to repeat.
  pendingScript_ = false;
  enteredByPlay_ = false;
  if (byPlay) {
    // Played into (only by the stage's playhead phase, which holds the clip): the script runs in
    // the frame step's script phase; an art stop acts now so that the clip does not advance again.
    syncChildren();
    markDirty();
    if (scriptAt(frame)) {
      enteredByPlay_ = true;
    } else if (symbol_->stopsAt(frame)) {
      playing_ = false;
    }
    return;
  }
  const ClipRef keep = shared_from_this();  // a script may drop the last outside reference
  syncChildren();
  markDirty();
  // A jump runs the landed frame's script before it returns.
  if (const auto* script = scriptAt(frame)) {
    // Running the script is the last step: it may jump again, which nests another enterFrame, and
    // nothing after it overwrites the state it leaves.
    const std::shared_ptr<const FrameScript> running = *script;  // the script may replace itself
    (*running)();
  } else if (symbol_->stopsAt(frame)) {
    playing_ = false;
  }
}

bool Clip::stepPlayhead() {
  // play() can mark a one-frame clip as playing; without the frame count test it would re-enter
  // frame 1, and run its script, at each step.
  if (!playing_ || symbol_->frames <= 1) return false;
  // With 5 frames, 3 leads to 4 and 5 wraps to 1.
  const int next = frame_ >= symbol_->frames ? 1 : frame_ + 1;
  enterFrame(next, true);
  return true;
}

void Clip::runEnteredScript() {
  if (!enteredByPlay_ && !pendingScript_) return;
  // Cleared before the call, so a script that attaches a replacement to its own frame leaves
  // pendingScript_ set for the next call. When both flags are set the script still runs once.
  enteredByPlay_ = false;
  pendingScript_ = false;
  if (const auto* script = scriptAt(frame_)) {
    const ClipRef keep = shared_from_this();
    const std::shared_ptr<const FrameScript> running = *script;  // the script may replace itself
    (*running)();
  }
}

void Clip::addFrameScript(int frame, FrameScript script) {
  // Unlike the jumps, an out-of-range frame is refused here, not clamped, so a script never lands
  // on a neighbouring frame.
  if (frame < 1 || frame > symbol_->frames) {
    stage_->warn("clip \"" + name_ + "\" (" + symbol_->name + "): no frame " + std::to_string(frame));
    return;
  }
  // All slots are made at the first attachment, one per frame, so the index below is in range.
  if (scripts_.size() < static_cast<std::size_t>(symbol_->frames))
    scripts_.resize(static_cast<std::size_t>(symbol_->frames));
  scripts_[static_cast<std::size_t>(frame - 1)] = std::make_shared<const FrameScript>(std::move(script));
  // Attached to the frame now shown: it runs once at the next frame step.
  if (frame == frame_) pendingScript_ = true;
}

void Clip::addFrameScript(std::string_view label, FrameScript script) {
  if (const int f = labelledFrame(label)) addFrameScript(f, std::move(script));
}

bool Clip::hasFrameScript(int frame) const { return scriptAt(frame) != nullptr; }

// --- children

ClipRef Clip::makeChild(const Placement& p, int index) {
  // A clip of a part not loaded (a level's, before the level is entered) is left out; the loader
  // refuses any other unknown clip, so this is safe either way.
  Stage::FoundSymbol found = stage_->findSymbol(p.symbol);
  if (!found.symbol) return nullptr;
  // The child keeps a pointer to the placement, which must therefore be the one stored in the
  // symbol, not a temporary copy.
  auto c = std::make_shared<Clip>(*stage_, *found.symbol, std::move(found.library), &p, index);
  c->parent_ = this;
  return c;
}

// Matches children_ to frame_, which must be set beforehand. A child whose span holds both the old
// and the new frame is left alone and keeps its state: with a span of 2 to 5, going from 3 to 4
// keeps the instance, while going to 6 drops it.
void Clip::syncChildren() {
  const auto& placements = symbol_->children;
  // Leaving their span: removed.
  std::erase_if(children_, [&](const ClipRef& c) {
    if (c->placementIndex_ < 0) return false;
    const Placement& p = placements[static_cast<std::size_t>(c->placementIndex_)];
    if (p.frames.contains(frame_, symbol_->frames)) return false;
    // Other code may still hold the clip; with the link left in place, onStage would go on
    // reporting it as shown.
    c->parent_ = nullptr;
    return true;
  });
  if (placements.empty()) return;
  // Which placements have their child already: one pass over the children, not one per placement.
  constexpr std::size_t kInline = 64;
  // Up to 64 placements are flagged on the stack, which spares an allocation on each frame change;
  // 65 or more use the vector.
  std::array<bool, kInline> inlinePresent{};
  std::vector<bool> manyPresent;
  const bool inlined = placements.size() <= kInline;
  if (!inlined) manyPresent.resize(placements.size());
  for (const ClipRef& c : children_) {
    if (c->placementIndex_ < 0) continue;
    const auto at = static_cast<std::size_t>(c->placementIndex_);
    if (inlined) inlinePresent[at] = true;
    else manyPresent[at] = true;
  }
  // Entering their span: created afresh, at their place in the stacking order.
  for (std::size_t i = 0; i < placements.size(); ++i) {
    const Placement& p = placements[i];
    if (!p.frames.contains(frame_, symbol_->frames)) continue;
    if (inlined ? inlinePresent[i] : manyPresent[i]) continue;
    const int idx = static_cast<int>(i);
    ClipRef c = makeChild(p, idx);
    // Nothing records the failure, so the placement is tried again at the next sync within its
    // span and appears once its symbol can be found.
    if (!c) continue;
    // Goes before the first child with a higher placement index or one made by code. With children
    // 0, 3 and -1, placement 2 lands before 3, and placement 5 lands before -1.
    auto pos = std::find_if(children_.begin(), children_.end(),
                            [&](const ClipRef& o) { return o->placementIndex_ > idx || o->placementIndex_ < 0; });
    children_.insert(pos, std::move(c));
  }
}

void Clip::addChild(const ClipRef& c) {
  if (!c || c.get() == this) return;
  // Leaving the old parent first keeps a clip out of two lists. If the old parent is this clip,
  // the effect is to move the child to the top.
  if (c->parent_) c->parent_->removeChild(*c);
  c->parent_ = this;
  // A timeline child loses its tie to its placement here, so its former owner makes a new instance
  // at the next sync inside that span.
  c->placementIndex_ = -1;  // made by code: no span to follow
  children_.push_back(c);
  markDirty();
}

void Clip::removeChild(const Clip& c) {
  const int at = childIndex(c);
  if (at < 0) return;
  // Done before the erase, which may destroy the clip. A timeline child removed this way is made
  // afresh at the next frame change that lands in its span.
  children_[static_cast<std::size_t>(at)]->parent_ = nullptr;
  children_.erase(children_.begin() + at);
  markDirty();
}

ClipRef Clip::child(std::string_view name) const {
  for (const ClipRef& c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

ClipRef Clip::childAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Clip::childIndex(const Clip& c) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == &c) return static_cast<int>(i);
  return -1;
}

void Clip::setChildIndex(const Clip& c, int index) {
  const int from = childIndex(c);
  if (from < 0) return;
  index = std::clamp(index, 0, numChildren() - 1);
  if (index == from) return;
  // This copy keeps the clip alive across the erase. The index is the final position: moving A to
  // 2 in A B C D leaves B C D, then gives B C A D.
  ClipRef moving = children_[static_cast<std::size_t>(from)];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + index, std::move(moving));
  markDirty();
}

ClipRef Clip::find(std::string_view path) {
  ClipRef at = shared_from_this();
  if (path.empty() || path == ".") return at;
  // For "menu.ok" the first pass finds "menu" and cuts five characters, the second finds "ok". A
  // missing step makes the result null; a trailing dot is ignored.
  while (!path.empty() && at) {
    const auto dot = path.find('.');
    const std::string_view part = path.substr(0, dot);
    at = at->child(part);
    if (dot == std::string_view::npos) break;
    path.remove_prefix(dot + 1);
  }
  return at;
}

// --- look

void Clip::setX(double v) {
  if (v != x_) { x_ = v; markDirty(); }
}
void Clip::setY(double v) {
  if (v != y_) { y_ = v; markDirty(); }
}
void Clip::setScale(double sx, double sy) {
  scaleX_ = sx;
  scaleY_ = sy;
  markDirty();
}
void Clip::setAlpha(double a) {
  alpha_ = std::clamp(a, 0.0, 1.0);
  markDirty();
}
void Clip::setVisible(bool v) {
  if (v != visible_) { visible_ = v; markDirty(); }
}
void Clip::setText(std::string t) {
  if (t != text_) { text_ = std::move(t); markDirty(); }
}
void Clip::setGlow(std::optional<Glow> g) {
  glow_ = std::move(g);
  markDirty();
}

std::string Clip::param(const std::string& key) const {
  // The instance's own value hides the symbol's default. An unknown key gives an empty string, the
  // same as a key set to one.
  if (auto it = params_.find(key); it != params_.end()) return it->second;
  if (auto it = symbol_->defaults.find(key); it != symbol_->defaults.end()) return it->second;
  return {};
}

void Clip::setParam(const std::string& key, std::string value) {
  // Setting "text" here does not change text_, which took its value from the parameters only at
  // construction; setText does that.
  params_[key] = std::move(value);
  markDirty();
}

// --- pointer input

void Clip::addListener(PointerEventType type, const std::string& key, PointerHandler handler) {
  // The new handler is dropped, not swapped in, so replacing one means removing its key first. The
  // same key under Press and Click counts as two listeners.
  if (hasListener(type, key)) return;  // already attached: no further effect
  listeners_.push_back({type, key, std::make_shared<PointerHandler>(std::move(handler))});
}

void Clip::removeListener(PointerEventType type, const std::string& key) {
  std::erase_if(listeners_, [&](const Listener& l) { return l.type == type && l.key == key; });
}

bool Clip::hasListener(PointerEventType type, const std::string& key) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const Listener& l) { return l.type == type && l.key == key; });
}

bool Clip::hasAnyListener(PointerEventType type) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const Listener& l) { return l.type == type; });
}

void Clip::addFrameListener(const std::string& key, FrameScript handler) {
  if (hasFrameListener(key)) return;
  frameListeners_.emplace_back(key, std::make_shared<FrameScript>(std::move(handler)));
}

void Clip::removeFrameListener(const std::string& key) {
  std::erase_if(frameListeners_, [&](const auto& l) { return l.first == key; });
}

bool Clip::hasFrameListener(const std::string& key) const {
  return std::any_of(frameListeners_.begin(), frameListeners_.end(),
                     [&](const auto& l) { return l.first == key; });
}

void Clip::dispatchPointer(PointerEvent& ev) {
  // A snapshot: a handler may remove itself or others while the event is served.
  std::vector<std::shared_ptr<PointerHandler>> run;
  for (const Listener& l : listeners_)
    if (l.type == ev.type) run.push_back(l.handler);
  ev.currentTarget = this;
  for (const auto& h : run) {
    // Compared by handler object, not by key: one removed by an earlier handler is skipped, and
    // one removed and attached again waits for the next event. The list is read after handlers
    // have run, so the caller must keep the clip alive.
    const bool stillAttached = std::any_of(listeners_.begin(), listeners_.end(),
                                           [&](const Listener& l) { return l.handler == h; });
    if (stillAttached) (*h)(ev);
  }
}

// Works like dispatchPointer: listeners added during the run wait for the next frame step, and
// removed ones are skipped.
void Clip::dispatchFrame() {
  std::vector<std::shared_ptr<FrameScript>> run;
  for (const auto& l : frameListeners_) run.push_back(l.second);
  for (const auto& h : run) {
    const bool stillAttached = std::any_of(frameListeners_.begin(), frameListeners_.end(),
                                           [&](const auto& l) { return l.second == h; });
    if (stillAttached) (*h)();
  }
}

// --- geometry

Transform Clip::stageTransform() const {
  Transform t = localTransform();
  // Each ancestor multiplies from the left, so it applies after the levels below it. Unscaled and
  // unrotated, a clip at (10, 0) in a parent at (100, 50) puts its origin at (110, 50).
  for (const Clip* p = parent_; p; p = p->parent_) t = p->localTransform() * t;
  return t;
}

Rect Clip::localBounds() const {
  Rect box;
  for (const Shape& s : symbol_->shapes)
    if (s.frames.contains(frame_, symbol_->frames)) box = box.united(shapeBounds(s));
  // The hit area counts on every frame, even where no shape is drawn.
  if (symbol_->hitArea) box = box.united(*symbol_->hitArea);
  for (const ClipRef& c : children_)
    if (c->visible_) box = box.united(c->localTransform().apply(c->localBounds()));
  return box;
}

Rect Clip::stageBounds() const {
  // Without a parent the clip's own placement still applies, so a detached clip's box is relative
  // to the top of its detached tree.
  const Transform parentToStage = parent_ ? parent_->stageTransform() : Transform{};
  return (parentToStage * localTransform()).apply(localBounds());
}

Point Clip::pointerPosition() const { return globalToLocal(stage_->pointer()); }

}  // namespace morvane
