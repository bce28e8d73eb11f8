// Draws the display tree with Cairo into an image of the stage's size. The same image goes to
// the desktop window and to PNG files.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>

#include "platform/art.h"
#include "platform/clip.h"
#include "platform/stage.h"

namespace morvane {

class TextMeasures;  // measured texts, kept between frames (renderer.cpp)

class Renderer {
 public:
  Renderer(int width, int height);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the whole stage: the root clip, then the overlay layer.
  void draw(const Stage& stage);
  // Draws one clip (and its children) with its own transform, on a cleared image.
  void drawClipAlone(const Clip& clip, const ArtLibrary& library);
  // Writes the current image as PNG; false on failure.
  bool writePng(const std::string& path) const;

  cairo_surface_t* surface() const { return surface_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels of the image: 32-bit premultiplied ARGB in native byte order, rows of stride() bytes.
  const unsigned char* pixels() const;
  int stride() const;

 private:
  void drawClip(cairo_t* cr, const Clip& clip, const ArtLibrary& library, double alpha);
  cairo_surface_t* image(const ArtLibrary& library, const std::string& key);
  // What a shape or a whole clip paints, in the clip's coordinates: the size of the group that
  // a faded or glowing clip is drawn into.
  Rect inkBounds(cairo_t* cr, const Clip& clip, const Shape& s, const ArtLibrary& library);
  Rect clipInkBounds(cairo_t* cr, const Clip& clip, const ArtLibrary& library);

  struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

  int width_, height_;
  SurfacePtr surface_;
  std::map<std::string, SurfacePtr> images_;  // loaded PNGs by path; null: the file would not load
  std::unique_ptr<TextMeasures> texts_;
};

}  // namespace morvane
