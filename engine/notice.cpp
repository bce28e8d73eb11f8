#include "engine/notice.h"

#include <memory>

namespace morvane {

namespace {
// Low on the screen, clear of the score, the countdown and the level select's buttons.
constexpr double kBottomGap = 16;
}  // namespace

void showNotice(Stage& stage, const std::string& symbol, const std::string& name, double across,
                const std::string& text) {
  const ClipRef& overlay = stage.overlay();
  if (const ClipRef old = overlay->child(name)) overlay->removeChild(*old);
  const ClipRef notice = stage.create(symbol);
  if (!notice) return;
  notice->setName(name);
  notice->setInputEnabled(false);
  if (!text.empty()) notice->setText(text);
  const Rect box = notice->stageBounds();
  notice->setPosition((across - box.w) / 2, stage.height() - box.h - kBottomGap);
  overlay->addChild(notice);
  stage.markDirty();
  const std::weak_ptr<Clip> weak = notice;
  Stage* const on = &stage;  // the stage outlives its own timers
  stage.setTimeout(kNoticeMs, [on, weak] {
    const ClipRef shown = weak.lock();
    if (!shown || shown->parent() != on->overlay().get()) return;
    on->overlay()->removeChild(*shown);
    on->markDirty();
  });
}

}  // namespace morvane
