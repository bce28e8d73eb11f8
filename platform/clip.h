// A clip: one live instance of a symbol in the display tree, with its playhead, frame scripts,
// named children, look, run-time fields and pointer handlers.
//
// The timeline rules the game relies on:
//  - frames are numbered from 1; the current label is the label of the latest labelled frame at
//    or before the playhead;
//  - a frame script runs each time the playhead enters its frame, by playing or by a jump; a jump
//    runs the landed frame's script before it returns; a jump to the frame already shown runs
//    nothing;
//  - attaching a script to the frame currently shown runs it once at the next frame step;
//  - a frame's own timeline "stop" (from the art) is replaced by a script attached to that frame;
//  - a child placed on a span of frames is removed when the playhead leaves the span and created
//    afresh (first frame, placed look, fresh fields) when it returns; a child on every frame keeps
//    one instance.
// Clips are shared: the tree owns its children, game code may hold references to clips that the
// timeline has since removed (they then stand off the display list and do nothing harmful).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art.h"
#include "platform/geometry.h"

namespace morvane {

class Stage;
class Clip;
using ClipRef = std::shared_ptr<Clip>;

enum class PointerEventType { Press, Release, Click };

struct PointerEvent {
  PointerEventType type = PointerEventType::Press;
  Clip* target = nullptr;         // the topmost clip hit
  Clip* currentTarget = nullptr;  // the clip whose handler runs (the target or an ancestor)
  Point stage;                    // pointer position in stage coordinates
};

using PointerHandler = std::function<void(const PointerEvent&)>;
using FrameScript = std::function<void()>;

struct Glow {
  std::string color = "#ffff66";
  double blur = 8;
  double strength = 2;
};

// Base of the game objects that control a clip (the shell, a level controller).
class ClipController {
 public:
  virtual ~ClipController() = default;
};

class Clip : public std::enable_shared_from_this<Clip> {
 public:
  // Made by the stage (or by a parent entering a child's span); never directly. `library` is the
  // art the symbol belongs to: a clip keeps it (a level's part) for as long as the clip lives.
  Clip(Stage& stage, const Symbol& symbol, std::shared_ptr<const ArtLibrary> library, const Placement* placement,
       int placementIndex);
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;
  ~Clip();

  // --- identity
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const Symbol& symbol() const { return *symbol_; }
  // The library the clip's symbol comes from (its images are listed there).
  const ArtLibrary& library() const { return *library_; }
  Clip* parent() const { return parent_; }
  Stage& stage() const { return *stage_; }
  // True while the clip is in the stage's display tree.
  bool onStage() const;

  // --- timeline
  int currentFrame() const { return frame_; }
  int totalFrames() const { return symbol_->frames; }
  std::string currentLabel() const { return symbol_->labelAt(frame_); }
  // The label map: label name -> frame number.
  std::map<std::string, int> labelMap() const;
  // Frame of a label, 0 if the clip has none.
  int frameOf(std::string_view label) const { return symbol_->frameOf(std::string(label)); }
  bool isPlaying() const { return playing_; }

  void gotoAndStop(int frame);
  void gotoAndStop(std::string_view label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(std::string_view label);
  void stop() { playing_ = false; }
  void play() { playing_ = true; }
  void nextFrame();  // one frame on (or stays on the last) and stops

  // One script per frame; attaching replaces the frame's script (or its timeline stop).
  void addFrameScript(int frame, FrameScript script);
  void addFrameScript(std::string_view label, FrameScript script);
  bool hasFrameScript(int frame) const;

  // --- children
  ClipRef child(std::string_view name) const;  // first child with that instance name
  int numChildren() const { return static_cast<int>(children_.size()); }
  ClipRef childAt(int index) const;
  int childIndex(const Clip& c) const;  // -1 if not a child
  void setChildIndex(const Clip& c, int index);
  const std::vector<ClipRef>& children() const { return children_; }
  // Adds a clip made by code on top of the children (it is not tied to a frame span).
  void addChild(const ClipRef& child);
  // Takes a child off this clip (timeline children come back when their span is re-entered).
  void removeChild(const Clip& child);
  // Path lookup: "a.b.c" from this clip; "" or "." is the clip itself.
  ClipRef find(std::string_view dottedPath);

  // --- look
  double x() const { return x_; }
  double y() const { return y_; }
  void setX(double v);
  void setY(double v);
  void setPosition(double x, double y) { setX(x); setY(y); }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  void setScale(double sx, double sy);
  double rotation() const { return rotation_; }
  double alpha() const { return alpha_; }
  void setAlpha(double a);
  bool visible() const { return visible_; }
  void setVisible(bool v);
  const std::string& text() const { return text_; }
  void setText(std::string t);
  const std::optional<Glow>& glow() const { return glow_; }
  void setGlow(std::optional<Glow> g);
  // Instance parameter for drawing ("$name" in the art): the placement's, else the symbol's.
  std::string param(const std::string& key) const;
  void setParam(const std::string& key, std::string value);

  // --- run-time fields that tag a clip with its numbers
  int num = 0;
  int ind = 0;
  int count = 0;
  double dx = 0;
  double dy = 0;
  int fm = 0;

  // --- pointer input
  // Handlers are keyed: attaching a key that is already attached has no further effect.
  void addListener(PointerEventType type, const std::string& key, PointerHandler handler);
  void removeListener(PointerEventType type, const std::string& key);
  bool hasListener(PointerEventType type, const std::string& key) const;
  bool hasAnyListener(PointerEventType type) const;
  // The per-frame event, run once per frame step while the clip is on the stage.
  void addFrameListener(const std::string& key, FrameScript handler);
  void removeFrameListener(const std::string& key);
  bool hasFrameListener(const std::string& key) const;

  bool buttonMode = false;  // the hand cursor shows over it
  bool tabEnabled = false;  // clickable clips are left out of the keyboard focus order
  // When false, this clip and all its descendants ignore pointer input (the input lock on the root).
  bool inputEnabled() const { return inputEnabled_; }
  void setInputEnabled(bool on) { inputEnabled_ = on; }

  // --- geometry
  Transform localTransform() const { return Transform::place(x_, y_, scaleX_, scaleY_, rotation_); }
  Transform stageTransform() const;  // local -> stage
  // Box of what the clip draws (itself and its visible children) in its own coordinates.
  Rect localBounds() const;
  Rect stageBounds() const;
  bool overlaps(const Clip& other) const { return stageBounds().overlaps(other.stageBounds()); }
  // A stage point in this clip's coordinates.
  Point globalToLocal(Point stagePoint) const { return stageTransform().inverted().apply(stagePoint); }
  Point localToGlobal(Point local) const { return stageTransform().apply(local); }
  // The pointer's position in this clip's coordinates.
  Point pointerPosition() const;

  // --- controller (non-owning)
  ClipController* controller() const { return controller_; }
  void setController(ClipController* c) { controller_ = c; }

  // --- used by the stage
  int placementIndex() const { return placementIndex_; }
  // Advances a playing clip by one frame (wrapping to 1); returns true if the frame changed.
  // The caller holds a reference to the clip (the stage's snapshot does).
  bool stepPlayhead();
  // Runs the current frame's script if the frame was entered by playing or is pending.
  void runEnteredScript();
  bool enteredByPlay() const { return enteredByPlay_; }
  bool pendingScript() const { return pendingScript_; }
  void dispatchPointer(PointerEvent& ev);
  void dispatchFrame();

 private:
  friend class Stage;
  void enterFrame(int frame, bool byPlay);  // moves the playhead and updates the children
  void syncChildren();
  ClipRef makeChild(const Placement& p, int index);
  void markDirty() const;
  // Frame of a label; 0, after a debug line naming the clip and the label, when it has none.
  int labelledFrame(std::string_view label) const;

  Stage* stage_;
  const Symbol* symbol_;
  std::shared_ptr<const ArtLibrary> library_;
  const Placement* placement_;
  int placementIndex_;
  Clip* parent_ = nullptr;
  std::string name_;
  int frame_ = 1;
  bool playing_ = true;
  bool enteredByPlay_ = false;
  bool pendingScript_ = false;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true;
  bool inputEnabled_ = true;
  std::string text_;
  std::optional<Glow> glow_;
  std::map<std::string, std::string> params_;
  std::vector<ClipRef> children_;
  // Indexed by frame - 1, empty until a script is attached. Shared so that a running script
  // stays alive when it replaces itself, without copying it for every run.
  std::vector<std::shared_ptr<const FrameScript>> scripts_;
  const std::shared_ptr<const FrameScript>* scriptAt(int frame) const;
  struct Listener {
    PointerEventType type;
    std::string key;
    std::shared_ptr<PointerHandler> handler;
  };
  std::vector<Listener> listeners_;
  std::vector<std::pair<std::string, std::shared_ptr<FrameScript>>> frameListeners_;
  ClipController* controller_ = nullptr;
};

}  // namespace morvane
