/*
 * Turns drawing calls in screen units into SDL calls in output pixels. BeginFrame must run first
 * in each frame: it works out scale and viewport, sets the base transform and clip, and clears the
 * output. Axis-aligned rectangles and textures then take SDL's plain fill and copy calls; rotated
 * textures become triangles, and polygons become triangles or, on the software renderer, row
 * spans. Text passes through two caches, the shared TextLayout for line breaks and lines_ for
 * rendered lines, and ends in DrawSdlTexture like ordinary textures.
 */
#include "engine/render/SdlRenderContext.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/render/TextLayout.h"
#include "engine/window/Screen.h"

namespace engine::render {

namespace {
// The size at which TrimLineCache starts to evict, not a hard limit: lines drawn in the last frame
// stay, however many there are.
constexpr size_t kMaxCachedLines = 2048;

SDL_Color ToSdl(const Color& c) {
  return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}
}  // namespace

SdlRenderContext::SdlRenderContext(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  // A null renderer or a failed query leaves software_ false, so FillPolygon takes the triangle
  // path.
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) {
    software_ = std::string_view(info.name) == "software";
  }
}

void SdlRenderContext::SetDrawColor(const Color& c) {
  const SDL_Color sc = ToSdl(c);
  const int mode = sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  // The mode is sent only when it changes, so blendMode_ must mirror the renderer's real state.
  // BeginFrame sets both again each frame.
  if (mode != blendMode_) {
    SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(mode));
    blendMode_ = mode;
  }
  SDL_SetRenderDrawColor(renderer_, sc.r, sc.g, sc.b, sc.a);
}

// A row is filled when its centre, r + 0.5, lies between the polygon's edges. FillPolygon
// guarantees at least three points, so reading p[0] is valid. Only the leftmost and rightmost
// crossing of a row are kept, which is why the polygon must be convex: a notch would be filled
// over.
void SdlRenderContext::FillSpans(std::span<const Vec2> p) {
  float top = p[0].y, bottom = p[0].y;
  for (const Vec2& q : p) {
    top = std::min(top, q.y);
    bottom = std::max(bottom, q.y);
  }
  // First and last row whose centre is inside. From 10.2 to 12.7 this gives rows 10 to 12; from
  // 10.6 to 11.4 it gives 11 and 10, so no centre is covered and nothing is drawn.
  const int y0 = static_cast<int>(std::ceil(top - 0.5f));
  const int y1 = static_cast<int>(std::floor(bottom - 0.5f));
  if (y1 < y0) return;
  const size_t rows = static_cast<size_t>(y1 - y0 + 1);
  // Inverted limits, so the first crossing found in a row replaces both.
  spanLeft_.assign(rows, 1e30f);
  spanRight_.assign(rows, -1e30f);
  // Each edge marks where it crosses the centres of the rows it spans.
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()];
    // With the upper end first, an edge shared by two polygons gives the same x in both, whichever
    // way each one winds.
    if (a.y > b.y) std::swap(a, b);
    const int r0 = std::max(y0, static_cast<int>(std::ceil(a.y - 0.5f)));
    const int r1 = std::min(y1, static_cast<int>(std::floor(b.y - 0.5f)));
    // A level edge has no height to divide by; its ends are still marked if they lie exactly on a
    // row centre.
    const float slope = b.y > a.y ? (b.x - a.x) / (b.y - a.y) : 0.0f;
    for (int r = r0; r <= r1; ++r) {
      const float x = a.x + (static_cast<float>(r) + 0.5f - a.y) * slope;
      const size_t k = static_cast<size_t>(r - y0);
      spanLeft_[k] = std::min(spanLeft_[k], x);
      spanRight_[k] = std::max(spanRight_[k], x);
    }
  }
  thread_local std::vector<SDL_Rect> spans;
  spans.clear();
  for (size_t k = 0; k < rows; ++k) {
    // The right end is exclusive: 3.4 to 7.6 rounds to 3 and 8, which fills pixels 3 to 7.
    // Neighbours sharing an edge round it alike, so they leave no gap and blend no pixel twice. A
    // span such as 3.6 to 4.2 rounds to nothing and is dropped.
    const int left = static_cast<int>(std::lround(spanLeft_[k]));
    const int right = static_cast<int>(std::lround(spanRight_[k]));
    if (right > left) spans.push_back({left, y0 + static_cast<int>(k), right - left, 1});
  }
  if (!spans.empty()) SDL_RenderFillRects(renderer_, spans.data(), static_cast<int>(spans.size()));
}

SdlRenderContext::~SdlRenderContext() {
  for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
  for (auto& [key, line] : lines_) SDL_DestroyTexture(line.texture);
}

void SdlRenderContext::BeginFrame(int outputWidth, int outputHeight, const Color& background) {
  // Raised before TrimLineCache, which compares it with the frame each line was last drawn in.
  ++frame_;
  // At least one pixel, so a zero-sized output still gives a positive scale to divide by.
  const float w = static_cast<float>(std::max(outputWidth, 1));
  const float h = static_cast<float>(std::max(outputHeight, 1));
  // The tighter axis decides. A 540x1200 output gives min(0.5, 0.625) = 0.5, so the viewport is
  // 540x960 at (0, 120), with a bar of 120 pixels above and below.
  scale_ = std::min(w / Screen::kWidth, h / Screen::kHeight);
  viewport_ = {std::floor((w - Screen::kWidth * scale_) * 0.5f),
               std::floor((h - Screen::kHeight * scale_) * 0.5f), Screen::kWidth * scale_,
               Screen::kHeight * scale_};
  // Flips y, since the screen counts up from the bottom and the output down from the top. In the
  // 540x1200 case screen (0, 0) lands on pixel (0, 1080) and (1080, 1920) on (540, 120).
  ResetStacks({scale_, 0, 0, -scale_, viewport_.x, viewport_.y + viewport_.height});
  ResetStats();
  TrimLineCache();

  // The clip left from the last frame would otherwise cut the background fill below.
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Set without comparing, so that blendMode_ matches the renderer again even if other code
  // changed the mode between frames.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  blendMode_ = SDL_BLENDMODE_NONE;
  const SDL_Rect clip{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y),
                      static_cast<int>(std::ceil(viewport_.width)),
                      static_cast<int>(std::ceil(viewport_.height))};
  const SDL_Color bg = ToSdl(background);
  // When the viewport covers the whole output there are no bars, and a single clear does the work
  // of a clear and a fill.
  if (clip.x <= 0 && clip.y <= 0 && clip.w >= outputWidth && clip.h >= outputHeight) {
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
  } else {
    // Bars outside the screen stay black.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &clip);
  }
  // The base entry, which PopClipRect never removes and which nested clips are cut down to.
  clips_.assign(1, {static_cast<float>(clip.x), static_cast<float>(clip.y),
                    static_cast<float>(clip.w), static_cast<float>(clip.h)});
  SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderContext::ApplyClip() {
  const Rect& c = clips_.back();
  const SDL_Rect clip{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                      std::max(0, static_cast<int>(std::ceil(c.width))),
                      std::max(0, static_cast<int>(std::ceil(c.height)))};
  SDL_RenderSetClipRect(renderer_, &clip);
}

// Clips to the bounding box of the transformed rectangle, so under rotation more than the
// rectangle itself stays visible. The result is cut to the enclosing clip: 60 to 150 inside 0 to
// 100 becomes x 60 with width 40, and a rectangle fully outside gets size 0 instead of a negative
// one.
void SdlRenderContext::PushClipRect(const Rect& r) {
  const Rect bounds = TransformedBounds(CurrentTransform(), r);
  // Top() is y + height, which in output pixels is the lower edge on the display.
  const float x0 = bounds.x, y0 = bounds.y, x1 = bounds.Right(), y1 = bounds.Top();
  // Refers into clips_, so it has to be read in full before push_back, which may move the
  // elements.
  const Rect& outer = clips_.empty() ? bounds : clips_.back();
  const float ix0 = std::max(x0, outer.x), iy0 = std::max(y0, outer.y);
  const float ix1 = std::min(x1, outer.Right()), iy1 = std::min(y1, outer.Top());
  clips_.push_back({ix0, iy0, std::max(0.0f, ix1 - ix0), std::max(0.0f, iy1 - iy0)});
  ApplyClip();
}

void SdlRenderContext::PopClipRect() {
  // An extra pop leaves the viewport clip in place. ApplyClip reads the last entry, so BeginFrame
  // must have filled the stack before this is called.
  if (clips_.size() > 1) clips_.pop_back();
  ApplyClip();
}

void SdlRenderContext::FillTexturedPolygon(const Texture& texture, std::span<const Vec2> points,
                                           std::span<const Vec2> uv, const Color& tint) {
  SDL_Texture* uploaded = Uploaded(texture);
  const Color c = Faded(tint);
  // Each point needs its own uv; extra uv entries are ignored.
  if (!uploaded || points.size() < 3 || uv.size() < points.size() || c.a <= 0.0f) return;
  // Cleared but not freed between calls, so the buffers keep their capacity.
  thread_local std::vector<SDL_Vertex> vertices;
  thread_local std::vector<int> indices;
  vertices.clear();
  indices.clear();
  const SDL_Color sc = ToSdl(c);
  const Affine2& m = CurrentTransform();
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 q = m.Apply(points[i]);
    vertices.push_back({{q.x, q.y}, sc, {uv[i].x, uv[i].y}});
  }
  // A fan around point 0, right for convex polygons: five points give (0,1,2), (0,2,3) and
  // (0,3,4).
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
    indices.insert(indices.end(), {0, i, i + 1});
  }
  SDL_RenderGeometry(renderer_, uploaded, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
  ++stats_.primitives;
}

// Undoes the base transform from BeginFrame. On a 540x1200 output, pixel (270, 600) gives x 270 /
// 0.5 = 540 and y 1920 - 480 / 0.5 = 960, the middle of the screen. A point in the bars gives
// coordinates outside the screen, for example y 2160 for the top row.
Vec2 SdlRenderContext::OutputToScreen(Vec2 p) const {
  if (scale_ <= 0) return {};
  return {(p.x - viewport_.x) / scale_, Screen::kHeight - (p.y - viewport_.y) / scale_};
}

void SdlRenderContext::FillRect(const Rect& r, const Color& color) {
  const Affine2& m = CurrentTransform();
  if (!m.IsAxisAligned()) {
    RenderContext::FillRect(r, color);
    return;
  }
  const Color c = Faded(color);
  if (c.a <= 0.0f) return;
  const Vec2 p0 = m.Apply({r.x, r.y});
  const Vec2 p1 = m.Apply({r.Right(), r.Top()});
  // The y flip swaps the corners, and a mirrored transform may swap them in x too; min and fabs
  // give a positive size either way.
  const SDL_FRect rect{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                       std::fabs(p1.y - p0.y)};
  SetDrawColor(c);
  SDL_RenderFillRectF(renderer_, &rect);
  ++stats_.primitives;
}

// Points must form a convex polygon, for the triangle fan as well as for the row spans. Both paths
// count as one primitive.
void SdlRenderContext::FillPolygon(std::span<const Vec2> points, const Color& color) {
  if (points.size() < 3) return;
  const Color c = Faded(color);
  if (c.a <= 0.0f) return;
  const Affine2& m = CurrentTransform();
  ++stats_.primitives;
  if (software_) {
    thread_local std::vector<Vec2> pixels;
    pixels.clear();
    for (const Vec2& p : points) pixels.push_back(m.Apply(p));
    SetDrawColor(c);
    FillSpans(pixels);
    return;
  }
  thread_local std::vector<SDL_Vertex> vertices;
  thread_local std::vector<int> indices;
  vertices.clear();
  indices.clear();
  const SDL_Color sc = ToSdl(c);
  for (const Vec2& p : points) {
    const Vec2 q = m.Apply(p);
    vertices.push_back({{q.x, q.y}, sc, {0, 0}});
  }
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
    indices.insert(indices.end(), {0, i, i + 1});
  }
  // Without a texture only the vertex colours count, so the zero uv above have no effect.
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderContext::DrawLine(Vec2 from, Vec2 to, const Color& color, float thickness) {
  // Up to 1.5 output pixels a plain SDL line is drawn, whatever the exact thickness. At a pixel
  // scale of 0.5, thickness 3 gives 1.5 and stays here, while 4 gives 2 and goes to the base
  // class.
  if (thickness * PixelScale() > 1.5f) {
    RenderContext::DrawLine(from, to, color, thickness);
    return;
  }
  const Color c = Faded(color);
  if (c.a <= 0.0f) return;
  const Affine2& m = CurrentTransform();
  const Vec2 a = m.Apply(from), b = m.Apply(to);
  SetDrawColor(c);
  SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
  ++stats_.primitives;
}

SDL_Texture* SdlRenderContext::Uploaded(const Texture& texture) {
  // Kept for the context's life: textures are few and long-lived in this game.
  if (auto it = textures_.find(texture.Id()); it != textures_.end()) return it->second;
  SDL_Texture* uploaded =
      texture.Surface() ? SDL_CreateTextureFromSurface(renderer_, texture.Surface()) : nullptr;
  if (!uploaded) {
    Log::Error("Render: cannot upload texture \"" + texture.Path() + "\": " + SDL_GetError());
  } else {
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
  }
  // A failed upload is stored as null too, so it is logged once and not tried again in each frame;
  // callers skip a null texture.
  textures_[texture.Id()] = uploaded;
  return uploaded;
}

void SdlRenderContext::DrawSdlTexture(SDL_Texture* texture, const Rect& s, int textureW,
                                      int textureH, const Rect& dest, const Color& tint,
                                      bool snap) {
  const Color c = Faded(tint);
  if (!texture || c.a <= 0.0f) return;
  const SDL_Color sc = ToSdl(c);
  // Modulation stays on the SDL texture between draws, so it is set each time; otherwise the
  // previous tint would carry over.
  SDL_SetTextureColorMod(texture, sc.r, sc.g, sc.b);
  SDL_SetTextureAlphaMod(texture, sc.a);
  const Affine2& m = CurrentTransform();
  ++stats_.primitives;
  if (m.IsAxisAligned()) {
    // dest is y-up, so its top edge normally maps to the smaller pixel y. Corners that come out
    // swapped mean a mirrored transform: x 300 on the left and 200 on the right gives dst.x 200,
    // width 100 and a horizontal flip.
    const Vec2 topLeft = m.Apply({dest.x, dest.Top()});
    const Vec2 bottomRight = m.Apply({dest.Right(), dest.y});
    SDL_FRect dst{std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y),
                  std::fabs(bottomRight.x - topLeft.x), std::fabs(bottomRight.y - topLeft.y)};
    // Whole-pixel position and the source's own size map texels one to one onto pixels, so text is
    // not resampled. The width comes from the source because scaling to units and back may be
    // slightly off.
    if (snap) {
      dst.x = std::round(dst.x);
      dst.y = std::round(dst.y);
      dst.w = s.width;
      dst.h = s.height;
    }
    int flip = SDL_FLIP_NONE;
    if (bottomRight.x < topLeft.x) flip |= SDL_FLIP_HORIZONTAL;
    if (bottomRight.y < topLeft.y) flip |= SDL_FLIP_VERTICAL;
    const SDL_Rect src{static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.width),
                       static_cast<int>(s.height)};
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    return;
  }
  const float u0 = s.x / textureW, u1 = s.Right() / textureW;
  const float v0 = s.y / textureH, v1 = s.Top() / textureH;  // v grows downwards
  const Vec2 corners[4] = {m.Apply({dest.x, dest.Top()}), m.Apply({dest.Right(), dest.Top()}),
                           m.Apply({dest.Right(), dest.y}), m.Apply({dest.x, dest.y})};
  // SDL_RenderGeometry ignores the texture's colour and alpha modulation, so the tint travels in
  // the vertices. Corners run top-left, top-right, bottom-right, bottom-left.
  const SDL_Vertex vertices[4] = {{{corners[0].x, corners[0].y}, sc, {u0, v0}},
                                  {{corners[1].x, corners[1].y}, sc, {u1, v0}},
                                  {{corners[2].x, corners[2].y}, sc, {u1, v1}},
                                  {{corners[3].x, corners[3].y}, sc, {u0, v1}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

void SdlRenderContext::DrawTexture(const Texture& texture, const Rect& source, const Rect& dest,
                                   const Color& tint) {
  DrawSdlTexture(Uploaded(texture), source, texture.Width(), texture.Height(), dest, tint, false);
}

// Returns the cached texture of one line, rendering it on first use. Alpha is left out of the key
// and applied when drawing, so a fading text keeps one texture. The pointer stays valid until
// TrimLineCache drops the entry at the start of a later frame. Failures return null and are not
// cached, so the next draw tries again.
const SdlRenderContext::LineTexture* SdlRenderContext::LineFor(const std::string& line,
                                                               int pixelSize, bool bold,
                                                               std::string_view font,
                                                               const Color& color) {
  const SDL_Color rgb = ToSdl(color);
  // Size and weight share one number: 24 regular gives 48, 24 bold gives 49.
  std::string key = std::to_string(pixelSize * 2 + (bold ? 1 : 0));
  key.push_back(static_cast<char>(rgb.r));
  key.push_back(static_cast<char>(rgb.g));
  key.push_back(static_cast<char>(rgb.b));
  key.append(font).push_back('|');
  key.append(line);
  if (auto it = lines_.find(key); it != lines_.end()) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  TTF_Font* ttf = TextLayout::Shared().Font(pixelSize, bold, font);
  if (!ttf) return nullptr;
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended(ttf, line.c_str(), SDL_Color{rgb.r, rgb.g, rgb.b, 255});
  if (!surface) return nullptr;
  LineTexture entry;
  entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  entry.width = surface->w;
  entry.height = surface->h;
  entry.lastFrame = frame_;
  SDL_FreeSurface(surface);
  if (!entry.texture) return nullptr;
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  // From here the map owns the texture; TrimLineCache or the destructor destroys it.
  return &lines_.emplace(std::move(key), entry).first->second;
}

void SdlRenderContext::TrimLineCache() {
  if (lines_.size() < kMaxCachedLines) return;
  // Drop what the last frame did not draw (changing counters, closed screens).
  for (auto it = lines_.begin(); it != lines_.end();) {
    // In frame 100 a line last drawn in 99 stays and one from 98 goes.
    if (it->second.lastFrame + 1 < frame_) {
      SDL_DestroyTexture(it->second.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
}

// Lays text out in output pixels, so glyphs are rendered at their real size, then divides by the
// scale because DrawSdlTexture applies the transform again. Size 40 at scale 0.5 is rendered at 20
// pixels, and a line skip of 24 pixels becomes 48 units.
void SdlRenderContext::DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) {
  if (utf8.empty() || style.color.a * Alpha() <= 0.0f) return;
  const float scale = PixelScale();
  if (scale <= 0.0f) return;
  const int px = std::max(1, static_cast<int>(std::lround(style.size * scale)));
  // Zero tells Layout not to wrap.
  const int wrapPx = style.wrap ? static_cast<int>(box.width * scale + 0.5f) : 0;
  // This reference points into the shared layout cache, which another Layout call may clear.
  // LineFor only asks for a font, so it holds through the loop.
  const TextLayoutResult& layout =
      TextLayout::Shared().Layout(utf8, px, style.bold, wrapPx, style.font);
  const float lineHeight = layout.lineHeightPx * style.lineSpacing / scale;
  const float total = lineHeight * static_cast<float>(layout.lines.size());
  float top = box.Top();
  // The top edge of the text block, y up. A box at y 100 with height 200 and 100 units of text
  // gives 100 + 150 = 250, so the text spans 150 to 250. Taller text spills evenly past both ends.
  if (style.vertical == VerticalAlign::Middle) top = box.y + (box.height + total) * 0.5f;
  if (style.vertical == VerticalAlign::Bottom) top = box.y + total;
  // Negative d is the usual y flip. Rotated or upside-down text is not snapped.
  const bool snap = CurrentTransform().IsAxisAligned() && CurrentTransform().d < 0;
  ++stats_.texts;
  for (const TextLine& line : layout.lines) {
    if (!line.text.empty()) {
      if (const LineTexture* t = LineFor(line.text, px, style.bold, style.font, style.color)) {
        const float w = t->width / scale, h = t->height / scale;
        float x = box.x;
        if (style.horizontal == HorizontalAlign::Center) x = box.x + (box.width - w) * 0.5f;
        if (style.horizontal == HorizontalAlign::Right) x = box.Right() - w;
        // Centres the texture in its line: with a line height of 48 and h 40 the lower edge is 4 +
        // 40 below top.
        const float y = top - (lineHeight - h) * 0.5f - h;
        // White, because the texture already holds the text colour; only alpha is left to apply.
        DrawSdlTexture(
            t->texture, {0, 0, static_cast<float>(t->width), static_cast<float>(t->height)},
            t->width, t->height, {x, y, w, h}, Color::White().WithAlpha(style.color.a), snap);
      }
    }
    // Empty lines draw nothing but still take their height.
    top -= lineHeight;
  }
}

// Uses the same pixel size and wrapping as DrawText, so the measured size matches what is drawn.
// The lower bound on scale keeps the divisions finite where DrawText would simply return.
Vec2 SdlRenderContext::MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
  const float scale = std::max(PixelScale(), 1e-3f);
  const int px = std::max(1, static_cast<int>(std::lround(style.size * scale)));
  const int wrapPx = style.wrap ? static_cast<int>(wrapWidth * scale + 0.5f) : 0;
  const TextLayoutResult& layout =
      TextLayout::Shared().Layout(utf8, px, style.bold, wrapPx, style.font);
  return {layout.widthPx / scale,
          layout.lineHeightPx * style.lineSpacing * layout.lines.size() / scale};
}

}  // namespace engine::render
