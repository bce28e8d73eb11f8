// Draws the display tree with Cairo into an image of the stage's size: its own, or memory it is
// given (the desktop window's pixels, so nothing is copied). The same image goes to the window
// and to PNG files.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/art.h"
#include "platform/clip.h"
#include "platform/render/static_cache.h"
#include "platform/stage.h"

namespace morvane {

class TextMeasures;  // measured texts, kept between frames (renderer.cpp)

class Renderer {
 public:
  Renderer(int width, int height);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // A box of image pixels.
  struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
  };

  // Draws the whole stage: the root clip, then the overlay layer.
  void draw(const Stage& stage);
  // Draws again only what changed since the previous draw (the stage's damage: the old and new
  // boxes of the clips that changed, with the reach of glows and shadows), clipped to a few
  // boxes; the whole stage when that is unknown or cheaper. What is drawn is what draw() draws.
  void drawChanges(const Stage& stage);
  // The boxes the last draw redrew (the whole image after draw()).
  const std::vector<PixelBox>& redrawn() const { return redrawn_; }
  // Draws one clip (and its children) with its own transform, on a cleared image.
  void drawClipAlone(const Clip& clip, const ArtLibrary& library);
  // Writes the current image as PNG; false on failure.
  bool writePng(const std::string& path) const;

  // Keeping the clips that the game cannot change as pictures (on by default; the pixels are
  // the same either way). Turning it off drops what was kept.
  void setKeepStatics(bool on);
  // How many clips are kept as pictures now.
  std::size_t keptStatics() const;

  // Draws from now on into `pixels`: memory of the image's size in the format below, rows of
  // `stride` bytes, that the caller keeps alive (a window's own pixels), instead of an image of
  // its own. What that memory holds is unknown, so the next drawChanges() draws everything.
  // False, and nothing changes, when Cairo cannot draw there.
  bool drawInto(unsigned char* pixels, int stride);
  // Back to an image of its own: a copy of the current one when `keepPicture`, else a cleared
  // one (the memory drawn into is gone) that the next drawChanges() draws whole.
  void drawIntoOwn(bool keepPicture);
  bool drawsIntoOwn() const { return !external_; }

  cairo_surface_t* surface() const { return surface_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels of the image: 32-bit premultiplied ARGB in native byte order, rows of stride() bytes.
  const unsigned char* pixels() const;
  int stride() const;

 private:
  struct Caches;  // shadows, gradients, textures and faces kept between frames (renderer.cpp)

  // Drawing a clip: its transform, then either straight onto the image or as one layer (a fade
  // over overlapping paints, or a glow).
  void drawClip(cairo_t* cr, const Clip& clip, const ArtLibrary& library, double alpha);
  void drawClipContent(cairo_t* cr, const Clip& clip, const ArtLibrary& library, double alpha);
  // A clip that the game cannot change (`wholeTree`), or its own shapes alone, from the picture
  // kept of it; false when it is not kept (static_cache.cpp).
  bool drawKeptStatic(cairo_t* cr, const Clip& clip, const ArtLibrary& library, bool wholeTree);
  bool meetsKeptEdges(cairo_t* cr, const Clip& clip, const Shape& s, const ArtLibrary& library);
  void drawClipLayer(cairo_t* cr, const Clip& clip, const ArtLibrary& library, double fade);
  // Drawing shapes. `silhouette`: only their coverage, for a shadow's mask.
  void drawShapes(cairo_t* cr, const Clip& clip, const std::vector<Shape>& shapes, double alpha,
                  const ArtLibrary& library, bool silhouette);
  void drawShape(cairo_t* cr, const Clip& clip, const Shape& s, double alpha, const ArtLibrary& library,
                 bool silhouette);
  void drawGroup(cairo_t* cr, const Clip& clip, const Shape& g, double alpha, const ArtLibrary& library,
                 bool silhouette);
  bool drawKeptFill(cairo_t* cr, const Clip& clip, const Shape& s, double alpha, const ArtLibrary& library);
  void drawShadow(cairo_t* cr, const Clip& clip, const Shape& s, double alpha, const ArtLibrary& library);
  void strokePath(cairo_t* cr, const Clip& clip, const Shape& s, double alpha, const ArtLibrary& library,
                  bool silhouette);
  static void endFade(cairo_t* cr, double alpha);
  bool setSource(cairo_t* cr, const Clip& clip, const std::string& colour, const Paint* paint, const Shape& s,
                 double alpha, const ArtLibrary& library, bool silhouette, bool& fadeLater);
  bool setTexture(cairo_t* cr, const Clip& clip, const Paint& paint, const Shape& s, double alpha,
                  const ArtLibrary& library, bool& fadeLater);
  cairo_font_face_t* face(const Shape& s, const ArtLibrary& library);
  cairo_surface_t* image(const Clip& clip, const ArtLibrary& stageArt, const std::string& key);
  static const ArtLibrary& imageLibrary(const Clip& clip, const ArtLibrary& stageArt, const std::string& key);
  // What a shape or a whole clip paints, in the clip's coordinates: the size of the layer that
  // a faded or glowing clip is drawn into, and of a shadow's mask.
  Rect inkBounds(cairo_t* cr, const Clip& clip, const Shape& s, const ArtLibrary& library, bool withShadow);
  Rect clipInkBounds(cairo_t* cr, const Clip& clip, const ArtLibrary& library);

  // Damage: every drawn clip's box on the image (itself, its children, glows and shadows) as
  // it was at the last draw; the boxes of this draw; the glowing clips' boxes.
  Rect boxesOf(cairo_t* cr, const Clip& clip, const Transform& parentToStage, const ArtLibrary& library);
  void noteBoxes(const Stage& stage);
  std::vector<PixelBox> damageOf(const Stage& stage) const;
  void drawStage(const Stage& stage, const std::vector<PixelBox>& boxes);

  struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

  int width_, height_;
  SurfacePtr surface_;
  std::map<std::string, SurfacePtr> images_;  // loaded PNGs by path; null: the file would not load
  std::unique_ptr<TextMeasures> texts_;
  std::unique_ptr<Caches> caches_;
  std::unique_ptr<StaticCache> statics_;
  bool external_ = false;  // surface_ is over memory given to drawInto()
  bool keepStatics_ = true, drawingStatic_ = false;
  const StaticCache::Entry* edgesOf_ = nullptr;  // while drawing a kept picture's edges
  std::unordered_map<const Clip*, Rect> lastBoxes_, boxes_;
  std::vector<Rect> glows_, sampled_;
  bool boxesKnown_ = false;
  std::vector<PixelBox> redrawn_;
  const std::vector<PixelBox>* cull_ = nullptr;  // while drawing only some boxes
  bool boxesCurrent_ = false;  // boxes_ are those of the stage being drawn
};

// Blurs an 8-bit alpha image in place with three box passes each way, close to a Gaussian of
// `sigma` pixels; outside the image counts as clear. Shadows and glows are made with it.
void blurAlpha(unsigned char* data, int w, int h, int stride, double sigma);

}  // namespace morvane
