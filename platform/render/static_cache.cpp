#include "platform/render/static_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/renderer.h"

namespace morvane {

namespace {

bool fixedShapes(const std::vector<Shape>& shapes) {
  for (const Shape& s : shapes) {
    if (s.field || s.kind == ShapeKind::Image) return false;
    if (s.strokePaint && s.strokePaint->kind == Paint::Kind::Texture) return false;
    if (!fixedShapes(s.shapes)) return false;
  }
  return true;
}

int weightOf(const std::vector<Shape>& shapes) {
  int n = 0;
  for (const Shape& s : shapes) n += 1 + (s.shadow ? 2 : 0) + (s.fillPaint ? 1 : 0) + weightOf(s.shapes);
  return n;
}

int treeWeight(const Clip& clip) {
  int n = weightOf(clip.symbol().shapes);
  for (const ClipRef& c : clip.children()) n += treeWeight(*c);
  return n;
}

bool fixedBelow(const Clip& clip) {
  const Symbol& sym = clip.symbol();
  if (sym.frames != 1 || !fixedShapes(sym.shapes)) return false;
  // Children added by code, or taken off, make a tree the art does not describe.
  if (clip.children().size() != sym.children.size()) return false;
  for (const ClipRef& c : clip.children())
    if (!c->name().empty() || c->glow() || !fixedBelow(*c)) return false;
  return true;
}

void addNumber(std::string& out, double v) {
  char bytes[sizeof v];
  std::memcpy(bytes, &v, sizeof v);
  out.append(bytes, sizeof v);
}

// The "$name" values a list of shapes reads.
void paramsRead(const Clip& clip, const std::vector<Shape>& shapes, std::string& out) {
  const auto add = [&](const std::string& v) {
    if (v.size() > 1 && v[0] == '$') {
      out += clip.param(v.substr(1));
      out += '\x1f';
    }
  };
  for (const Shape& s : shapes) {
    add(s.fill);
    add(s.stroke);
    add(s.text);
    add(s.image);
    if (s.shadow) add(s.shadow->colour);
    for (const auto* p : {s.fillPaint.get(), s.strokePaint.get()}) {
      if (!p) continue;
      add(p->image);
      for (const PaintStop& stop : p->stops) add(stop.colour);
    }
    paramsRead(clip, s.shapes, out);
    paramsRead(clip, s.clipShape, out);
  }
}

void stateOf(const Clip& clip, std::string& out) {
  out += clip.visible() ? 'v' : 'h';
  for (const double v : {clip.x(), clip.y(), clip.scaleX(), clip.scaleY(), clip.rotation(), clip.alpha()})
    addNumber(out, v);
  paramsRead(clip, clip.symbol().shapes, out);
  out += '(';
  for (const ClipRef& c : clip.children()) stateOf(*c, out);
  out += ')';
}

}  // namespace

bool fixedSubtree(const Clip& clip) { return fixedBelow(clip); }

bool fixedShapesOf(const Clip& clip) { return fixedShapes(clip.symbol().shapes); }

bool worthKeeping(const Clip& clip, bool wholeTree) {
  return (wholeTree ? treeWeight(clip) : weightOf(clip.symbol().shapes)) >= StaticCache::kLeastWeight;
}

std::string shapesState(const Clip& clip) {
  std::string out = std::to_string(clip.currentFrame()) + ':';
  paramsRead(clip, clip.symbol().shapes, out);
  return out;
}

std::string subtreeState(const Clip& clip) {
  std::string out;
  paramsRead(clip, clip.symbol().shapes, out);
  out += '(';
  for (const ClipRef& c : clip.children()) stateOf(*c, out);
  out += ')';
  return out;
}

StaticCache::Entry& StaticCache::find(const Clip& clip, bool wholeTree, const cairo_matrix_t& m,
                                      const std::string& state, bool& fresh) {
  Entry& e = entries_[{&clip, wholeTree}];
  const double now[6] = {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
  const auto self = clip.weak_from_this();
  const bool same = !e.clip.owner_before(self) && !self.owner_before(e.clip) && !e.clip.expired() &&
                    std::equal(now, now + 6, e.m) && e.state == state;
  fresh = !same;
  if (fresh) {
    bytes_ -= e.bytes;
    e = Entry{};
    e.clip = self;
    std::copy(now, now + 6, e.m);
    e.state = state;
    e.bytes = sizeof(Entry) + state.size();
    bytes_ += e.bytes;
    if (bytes_ > kBudget) evict(e);
  }
  e.used = frame_;
  return e;
}

void StaticCache::begin(Entry& e, int bx, int by, int w, int h) {
  e.bx = bx;
  e.by = by;
  e.bw = w;
  e.bh = h;
  e.tilesAcross = (w + kTile - 1) / kTile;
  e.tilesDown = (h + kTile - 1) / kTile;
  e.edgeTiles.assign(static_cast<std::size_t>(e.tilesAcross) * static_cast<std::size_t>(e.tilesDown), false);
  e.pixels.clear();
  e.inner.clear();
  e.edge.clear();
  // At most every pixel is solid: memory the picture does not fill is never touched, and a
  // picture that grew as it filled would take half as much again.
  e.pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  solid_ = blended_ = 0;
}

void StaticCache::addBand(Entry& e, cairo_surface_t* overClear, cairo_surface_t* overWhite, int top) {
  cairo_surface_flush(overClear);
  cairo_surface_flush(overWhite);
  const int w = cairo_image_surface_get_width(overClear), h = cairo_image_surface_get_height(overClear);
  const int sa = cairo_image_surface_get_stride(overClear), sb = cairo_image_surface_get_stride(overWhite);
  const unsigned char* da = cairo_image_surface_get_data(overClear);
  const unsigned char* db = cairo_image_surface_get_data(overWhite);
  // Over clear and over white every channel ends at its least and its most (blending is
  // monotonic in what lies under), so where they agree nothing under the clip shows through.
  for (int row = 0; row < h; ++row) {
    const int y = top - e.by + row;  // the row within the picture's box
    const auto* ra = reinterpret_cast<const std::uint32_t*>(da + static_cast<std::ptrdiff_t>(row) * sa);
    const auto* rb = reinterpret_cast<const std::uint32_t*>(db + static_cast<std::ptrdiff_t>(row) * sb);
    for (int x = 0; x < w;) {
      const bool same = ra[x] == rb[x];
      int end = x + 1;
      while (end < w && (ra[end] == rb[end]) == same) ++end;
      if (same) {
        e.inner.push_back({e.by + y, e.bx + x, end - x});
        e.pixels.insert(e.pixels.end(), ra + x, ra + end);
        solid_ += end - x;
      } else {
        // Clear pixels (the clip paints nothing there) need no drawing at all.
        bool clear = true;
        for (int k = x; k < end && clear; ++k) clear = ra[k] == 0 && rb[k] == 0xffffffffu;
        if (!clear) {
          e.edge.push_back({e.by + y, e.bx + x, end - x});
          blended_ += end - x;
          for (int tx = x / kTile; tx <= (end - 1) / kTile; ++tx)
            e.edgeTiles[static_cast<std::size_t>((y / kTile) * e.tilesAcross + tx)] = true;
        }
      }
      x = end;
    }
  }
}

void StaticCache::finish(Entry& e) {
  e.made = true;
  // A picture mostly of blended pixels saves little of the drawing and costs the memory.
  e.worth = solid_ >= blended_;
  if (!e.worth) {
    e.pixels = {};
    e.inner = {};
    e.edge = {};
  } else if (e.pixels.capacity() > e.pixels.size() + e.pixels.size() / 4) {
    e.pixels.shrink_to_fit();  // a sparse picture: its memory to its pixels
  }
  account(e);
}

void StaticCache::account(Entry& e) {
  bytes_ -= e.bytes;
  e.bytes = sizeof(Entry) + e.state.size() + (e.pixels.size() + e.edgeUnder.size() + e.edgeOver.size()) * 4 +
            (e.inner.size() + e.edge.size()) * sizeof(Run) + e.edgeTiles.size() / 8;
  bytes_ += e.bytes;
  evict(e);
}

bool StaticCache::meetsEdge(const Entry& e, double l, double t, double r, double b) {
  const int x0 = std::max(0, static_cast<int>(std::floor(l)) - 1 - e.bx) / kTile;
  const int y0 = std::max(0, static_cast<int>(std::floor(t)) - 1 - e.by) / kTile;
  const double rx = std::ceil(r) + 1 - e.bx, by = std::ceil(b) + 1 - e.by;
  if (rx < 0 || by < 0) return false;
  const int x1 = std::min(e.tilesAcross - 1, static_cast<int>(std::min(rx, 1e6)) / kTile);
  const int y1 = std::min(e.tilesDown - 1, static_cast<int>(std::min(by, 1e6)) / kTile);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (e.edgeTiles[static_cast<std::size_t>(y * e.tilesAcross + x)]) return true;
  return false;
}

void StaticCache::copy(const Entry& e, unsigned char* data, int stride) {
  const std::uint32_t* from = e.pixels.data();
  for (const Run& r : e.inner) {
    std::memcpy(data + static_cast<std::ptrdiff_t>(r.y) * stride + static_cast<std::ptrdiff_t>(r.x) * 4, from,
                static_cast<std::size_t>(r.n) * 4);
    from += r.n;
  }
}

// Least recently drawn first, and every entry of a clip that is gone.
void StaticCache::evict(const Entry& keep) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (&it->second != &keep && it->second.clip.expired()) {
      bytes_ -= it->second.bytes;
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  while (bytes_ > kBudget) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (&it->second != &keep && (oldest == entries_.end() || it->second.used < oldest->second.used)) oldest = it;
    if (oldest == entries_.end()) break;
    bytes_ -= oldest->second.bytes;
    entries_.erase(oldest);
  }
}

std::size_t StaticCache::made() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e.second.made && e.second.worth; }));
}

// A fixed clip drawn from its kept picture: the solid pixels copied, the blended ones (edges,
// soft shadows, see-through paint) drawn as before through a clip of just those pixels, so the
// image is the same to the bit as a plain draw. A clip is kept once it has been drawn twice in a
// row at the same place and look (a sliding or changing one would only cost pictures). False:
// the caller draws it the usual way.
bool Renderer::drawKeptStatic(cairo_t* cr, const Clip& clip, const ArtLibrary& library, bool wholeTree) {
  if (!keepStatics_ || drawingStatic_ || cull_ || cairo_get_group_target(cr) != surface_.get() ||
      !(wholeTree ? fixedSubtree(clip) : fixedShapesOf(clip)) || !worthKeeping(clip, wholeTree))
    return false;
  const auto drawIt = [&](cairo_t* to) {
    if (wholeTree) drawClipContent(to, clip, library, 1);
    else drawShapes(to, clip, clip.symbol().shapes, 1, library, false);
  };
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  for (const double v : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0})
    if (!std::isfinite(v)) return false;
  double cl, ct, cr2, cb;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &cl, &ct, &cr2, &cb);
  cairo_restore(cr);
  if (cl > 0 || ct > 0 || cr2 < width_ || cb < height_) return false;  // drawn under a clip
  bool fresh = false;
  StaticCache::Entry& e =
      statics_->find(clip, wholeTree, m, wholeTree ? subtreeState(clip) : shapesState(clip), fresh);
  const std::int64_t now = clip.stage().now();
  if (fresh || (!e.made && now - e.seenAt > StaticCache::kSoonMs)) {
    e.seenAt = now;
    return false;
  }
  if (!e.worth) return false;
  struct Drawing {  // nothing below a kept clip is kept on its own
    bool& on;
    explicit Drawing(bool& flag) : on(flag) { on = true; }
    ~Drawing() { on = false; }
  };
  if (!e.made) {
    Rect ink;
    if (wholeTree) {
      ink = clipInkBounds(cr, clip, library);
    } else {
      for (const Shape& s : clip.symbol().shapes)
        if (s.frames.contains(clip.currentFrame(), clip.totalFrames()))
          ink = ink.united(inkBounds(cr, clip, s, library, true));
    }
    if (ink.empty()) return false;
    double x[4] = {ink.x, ink.x + ink.w, ink.x, ink.x + ink.w};
    double y[4] = {ink.y, ink.y, ink.y + ink.h, ink.y + ink.h};
    for (int i = 0; i < 4; ++i) cairo_user_to_device(cr, &x[i], &y[i]);
    const int l = std::max(0, static_cast<int>(std::floor(*std::min_element(x, x + 4))) - 2);
    const int t = std::max(0, static_cast<int>(std::floor(*std::min_element(y, y + 4))) - 2);
    const int r = std::min(width_, static_cast<int>(std::ceil(*std::max_element(x, x + 4))) + 2);
    const int b = std::min(height_, static_cast<int>(std::ceil(*std::max_element(y, y + 4))) + 2);
    if (r <= l || b <= t) return false;
    // Drawn over clear and over white a band of rows at a time: two images of the whole box at
    // once would take twice the stage's memory for a backdrop. Rows drawn as their own image come
    // out as in the whole one (the partial redraw draws bands the same way).
    const Drawing drawing(drawingStatic_);
    statics_->begin(e, l, t, r - l, b - t);
    for (int top = t; top < b; top += StaticCache::kBandRows) {
      const int rows = std::min(StaticCache::kBandRows, b - top);
      SurfacePtr over[2];
      for (int i = 0; i < 2; ++i) {
        over[i].reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r - l, rows));
        cairo_surface_set_device_offset(over[i].get(), -l, -top);
        cairo_t* oc = cairo_create(over[i].get());
        if (i == 1) {
          cairo_set_operator(oc, CAIRO_OPERATOR_SOURCE);
          cairo_set_source_rgba(oc, 1, 1, 1, 1);
          cairo_paint(oc);
          cairo_set_operator(oc, CAIRO_OPERATOR_OVER);
        }
        cairo_set_matrix(oc, &m);
        drawIt(oc);
        cairo_destroy(oc);
      }
      statics_->addBand(e, over[0].get(), over[1].get(), top);
    }
    statics_->finish(e);
    if (!e.worth) return false;
  }
  cairo_surface_flush(surface_.get());
  StaticCache::copy(e, cairo_image_surface_get_data(surface_.get()), stride());
  cairo_surface_mark_dirty(surface_.get());
  if (!e.edge.empty()) {
    unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int rowBytes = stride();
    const auto at = [&](const StaticCache::Run& run) {
      return data + static_cast<std::ptrdiff_t>(run.y) * rowBytes + static_cast<std::ptrdiff_t>(run.x) * 4;
    };
    // The blended pixels come out as they did last time when what lies under them is the same
    // (drawing is the same each time): then they are copied too.
    bool same = !e.edgeUnder.empty();
    for (std::size_t i = 0, k = 0; same && i < e.edge.size(); k += static_cast<std::size_t>(e.edge[i].n), ++i)
      same = std::memcmp(at(e.edge[i]), e.edgeUnder.data() + k, static_cast<std::size_t>(e.edge[i].n) * 4) == 0;
    if (same) {
      std::size_t k = 0;
      for (const StaticCache::Run& run : e.edge) {
        std::memcpy(at(run), e.edgeOver.data() + k, static_cast<std::size_t>(run.n) * 4);
        k += static_cast<std::size_t>(run.n);
      }
      cairo_surface_mark_dirty(surface_.get());
      return true;
    }
    // Else they are drawn onto a copy of what lies under the picture, without a clip (Cairo
    // takes other ways through a clip, a level off here and there), leaving out the shapes
    // that reach none of them, and only they are copied back (and kept with what was under).
    SurfacePtr under{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.bw, e.bh)};
    unsigned char* copy = cairo_image_surface_get_data(under.get());
    const int copyBytes = cairo_image_surface_get_stride(under.get());
    for (int y = 0; y < e.bh; ++y)
      std::memcpy(copy + static_cast<std::ptrdiff_t>(y) * copyBytes,
                  data + static_cast<std::ptrdiff_t>(e.by + y) * rowBytes + static_cast<std::ptrdiff_t>(e.bx) * 4,
                  static_cast<std::size_t>(e.bw) * 4);
    cairo_surface_mark_dirty(under.get());
    cairo_surface_set_device_offset(under.get(), -e.bx, -e.by);
    e.edgeUnder.clear();
    for (const StaticCache::Run& run : e.edge) {
      const auto* from = reinterpret_cast<const std::uint32_t*>(at(run));
      e.edgeUnder.insert(e.edgeUnder.end(), from, from + run.n);
    }
    {
      cairo_t* uc = cairo_create(under.get());
      cairo_set_matrix(uc, &m);
      const Drawing drawing(drawingStatic_);
      edgesOf_ = &e;
      drawIt(uc);
      edgesOf_ = nullptr;
      cairo_destroy(uc);
    }
    cairo_surface_flush(under.get());
    e.edgeOver.clear();
    for (const StaticCache::Run& run : e.edge) {
      const auto* from = reinterpret_cast<const std::uint32_t*>(
          copy + static_cast<std::ptrdiff_t>(run.y - e.by) * copyBytes + static_cast<std::ptrdiff_t>(run.x - e.bx) * 4);
      std::memcpy(at(run), from, static_cast<std::size_t>(run.n) * 4);
      e.edgeOver.insert(e.edgeOver.end(), from, from + run.n);
    }
    cairo_surface_mark_dirty(surface_.get());
    statics_->account(e);
  }
  return true;
}

// While a kept picture's edges are drawn: whether a shape reaches any of them.
bool Renderer::meetsKeptEdges(cairo_t* cr, const Clip& clip, const Shape& s, const ArtLibrary& library) {
  const Rect ink = inkBounds(cr, clip, s, library, true);
  if (ink.empty()) return false;
  double x[4] = {ink.x, ink.x + ink.w, ink.x, ink.x + ink.w};
  double y[4] = {ink.y, ink.y, ink.y + ink.h, ink.y + ink.h};
  for (int i = 0; i < 4; ++i) cairo_user_to_device(cr, &x[i], &y[i]);
  const double l = *std::min_element(x, x + 4), r = *std::max_element(x, x + 4);
  const double t = *std::min_element(y, y + 4), b = *std::max_element(y, y + 4);
  if (!std::isfinite(l) || !std::isfinite(r) || !std::isfinite(t) || !std::isfinite(b)) return true;
  return StaticCache::meetsEdge(*edgesOf_, l, t, r, b);
}

void Renderer::setKeepStatics(bool on) {
  keepStatics_ = on;
  if (!on) statics_->clear();
}

std::size_t Renderer::keptStatics() const { return statics_->made(); }

}  // namespace morvane
