// The rig shared by the levels' art tests: level N's clip shown alone with the files the game
// includes (level_ui.json and levelN.json), and the child, label and spot look-ups those tests
// read it through. A missing child or label is named with its parent so a failure says where.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/art_loader.h"
#include "platform/stage.h"
#include "tests/rig_names.h"

namespace morvane {

// A small root that shows level N's clip alone, loaded once per level.
inline std::shared_ptr<const ArtLibrary> levelArt(int level) {
  static std::map<int, std::shared_ptr<const ArtLibrary>> libs;
  const auto found = libs.find(level);
  if (found != libs.end()) return found->second;
  const std::string n = std::to_string(level);
  const ArtLoadResult r =
      parseArtLibrary(R"({"root": "MainGameMc)" + n + R"(", "include": ["level_ui.json", "level)" + n + R"(.json"]})",
                      std::string(MORVANE_ASSETS) + "/art/level" + n + "_check.json");
  EXPECT_TRUE(r.library) << r.error;
  libs.emplace(level, r.library);
  return r.library;
}

// Level, and the scene (1-based) that holds zoom spot n.
template <int Level, int (*SceneOf)(int)>
class LevelArtRig : public ::testing::Test {
 protected:
  void SetUp() override {
    lib_ = levelArt(Level);
    ASSERT_TRUE(lib_);
    stage_ = std::make_unique<Stage>(lib_);
    level_ = stage_->root();
    ASSERT_TRUE(level_);
  }
  // Child by name, with a message naming the parent when it is missing.
  static ClipRef need(const ClipRef& parent, const std::string& name) {
    ClipRef c = parent ? parent->child(name) : nullptr;
    EXPECT_TRUE(c) << (parent ? parent->name() + " (" + parent->symbol().name + ")" : std::string("none"))
                   << " has no child " << name << " on frame " << (parent ? parent->currentFrame() : 0);
    return c;
  }
  static void expectLabels(const ClipRef& clip, const std::vector<std::string>& labels, const std::string& what) {
    ASSERT_TRUE(clip) << what;
    for (const std::string& l : labels) EXPECT_NE(clip->frameOf(l), 0) << what << " lacks label " << l;
  }
  static int sceneOf(int n) { return SceneOf(n); }
  // Scene k's container, with the level clip on that scene.
  ClipRef container(int k) {
    level_->gotoAndStop(named("a", k));
    return need(level_, named("Clip", k));
  }
  // The zoom spot N in its scene container.
  ClipRef spot(int n) { return need(container(sceneOf(n)), named("m", n)); }
  // The zoom content clip of spot N, its zoom view open and the clip on a label.
  ClipRef content(int n, const std::string& label = "a1") {
    const ClipRef s = spot(n);
    if (!s) return nullptr;
    s->gotoAndStop(2);
    const ClipRef c = need(s, named("m", n, "_1"));
    if (c) {
      EXPECT_NE(c->frameOf(label), 0) << "m" << n << "_1 lacks label " << label;
      c->gotoAndStop(label);
    }
    return c;
  }

  std::shared_ptr<const ArtLibrary> lib_;
  std::unique_ptr<Stage> stage_;
  ClipRef level_;
};

}  // namespace morvane
