// Clips whose drawing the game cannot change, kept as pictures: drawn once at a place on the
// image and from then on copied there instead of redrawn shape by shape (rooms are rich art).
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "platform/clip.h"

namespace morvane {

// True when no script can change what `clip` draws: its symbol and every symbol below it have
// one frame, no clip below it has an instance name (none can be found to change), no text shows
// a field, no picture is drawn (scaled pictures sample from where a run begins), no clip below
// glows, and the children are the art's own. The clip itself may be named: its place, fade,
// glow and parameters are part of what a kept picture is kept by.
bool fixedSubtree(const Clip& clip);
// True when the clip's own shapes (drawn under its children) can be kept as a picture while its
// children change: no field text and no picture among them. What they show on the frame shown
// and the parameters they read are part of what the picture is kept by (shapesState).
bool fixedShapesOf(const Clip& clip);
// True when the clip (or its own shapes) draws enough that a kept picture pays for its copying.
bool worthKeeping(const Clip& clip, bool wholeTree);
std::string shapesState(const Clip& clip);

// What a kept picture of `clip` depends on besides its place on the image: the live look of the
// clip and of each clip below it and the parameters their shapes read.
std::string subtreeState(const Clip& clip);

class StaticCache {
 public:
  // A run of pixels on one row of the image.
  struct Run {
    int y, x, n;
  };
  struct Entry {
    std::weak_ptr<const Clip> clip;  // the instance (an address alone could be a newer clip)
    double m[6] = {};                // the device matrix it was drawn with
    std::string state;               // subtreeState
    bool made = false;               // false: seen once, not drawn into a picture yet
    bool worth = true;               // false: too little of it is solid to gain anything
    std::vector<std::uint32_t> pixels;  // `inner` runs' pixels, one after another
    std::vector<Run> inner;  // pixels that come out the same whatever lies under them: copied
    std::vector<Run> edge;   // pixels that blend with what lies under them: drawn as before
    // What lay under the `edge` pixels when they were last drawn, and what they came out as.
    std::vector<std::uint32_t> edgeUnder, edgeOver;
    // Tiles of kTile pixels over the picture's box (its corner at bx, by) that hold `edge`
    // pixels: a shape that meets none of them is left out when the edges are drawn.
    int bx = 0, by = 0, bw = 0, bh = 0, tilesAcross = 0, tilesDown = 0;
    std::vector<bool> edgeTiles;
    std::size_t bytes = 0;
    std::uint64_t used = 0;
    std::int64_t seenAt = 0;  // the stage's time when it was last drawn and not made yet
  };
  static constexpr int kTile = 16;
  // True when the device box l,t - r,b meets a tile with edge pixels.
  static bool meetsEdge(const Entry& e, double l, double t, double r, double b);
  static constexpr std::size_t kBudget = 24u << 20;
  static constexpr int kLeastWeight = 12;  // shapes, shadows and gradients counted

  // The entry of `clip`, made when missing or when it was kept for another look or place; the
  // caller then decides whether to fill it. `fresh`: it was just made.
  // `wholeTree`: the clip with its children, else its own shapes alone.
  Entry& find(const Clip& clip, bool wholeTree, const cairo_matrix_t& m, const std::string& state, bool& fresh);
  // Fills `e` from the subtree drawn over clear and over white pixels, band by band: begin with
  // the picture's box on the image, then each band's two images (the same rows, `top` the first
  // on the image) from the top down, then finish, which keeps memory within the budget.
  static constexpr int kBandRows = 128;
  // A picture is made when its clip is drawn whole again, unchanged, within this many ms of the
  // stage's time: screens that change rarely (the loader, the title) would only hold its memory.
  static constexpr std::int64_t kSoonMs = 1000;
  void begin(Entry& e, int bx, int by, int w, int h);
  void addBand(Entry& e, cairo_surface_t* overClear, cairo_surface_t* overWhite, int top);
  void finish(Entry& e);
  // Counts the entry's memory again (after its edges were kept) and keeps within the budget.
  void account(Entry& e);
  // Copies the solid pixels onto the image (premultiplied ARGB32, rows of `stride` bytes).
  static void copy(const Entry& e, unsigned char* data, int stride);

  void startFrame() { ++frame_; }
  std::size_t made() const;
  std::size_t bytes() const { return bytes_; }
  void clear() {
    entries_.clear();
    bytes_ = 0;
  }

 private:
  void evict(const Entry& keep);
  std::map<std::pair<const Clip*, bool>, Entry> entries_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
  long solid_ = 0, blended_ = 0;  // of the picture being made
};

}  // namespace morvane
