// The rig shared by the levels' art tests: level N's clip shown alone with the files the game
// includes (level_ui.json and levelN.json), and the child, label and spot look-ups those tests
// read it through. A missing child or label is named with its parent so a failure says where.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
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
  // Each scene on its frame with its container, then the play page's and the final page's
  // controls (the load button with its two frames where the level asks for it).
  template <class Scenes>
  void expectScenesAndPages(const Scenes& scenes, bool loadHasTwoFrames) {
    for (const auto& s : scenes) {
      EXPECT_EQ(level_->frameOf(s.label), s.frame) << s.label;
      level_->gotoAndStop(s.label);
      need(level_, s.container);
    }
    level_->gotoAndStop("PLAYPAGE");
    for (const char* name : {"Play_level", "LOADBTN", "rateBtn"}) need(level_, name);
    if (loadHasTwoFrames) {
      if (const ClipRef load = level_->child("LOADBTN")) { EXPECT_GE(load->totalFrames(), 2); }
    }
    level_->gotoAndStop("FinalPage");
    for (const char* name : {"total_txt", "again_btn", "NextLevel", "rateBtn"}) need(level_, name);
  }
  // The play UI's clips are the same instances on every scene frame named, in that order.
  void expectPlayUiShared(std::initializer_list<const char*> scenes) {
    const char* shared[] = {"RightBtn", "LeftBtn",  "UpBtn",    "DownBtn",   "CloseBtn", "PAN_MC",   "called", "IN_WIN_PAN",
                            "HOME_BTN", "HomeMc",   "HINT_BTN", "watch_vid", "popUp",    "Scoretxt", "TimeTxt"};
    level_->gotoAndStop("a1");
    std::vector<ClipRef> first;
    for (const char* name : shared) first.push_back(need(level_, name));
    for (const char* scene : scenes) {
      level_->gotoAndStop(scene);
      for (std::size_t i = 0; i < std::size(shared); ++i)
        EXPECT_EQ(level_->child(shared[i]), first[i]) << shared[i] << " is made anew on " << scene;
    }
  }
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
