// The drawing backend over an SDL renderer: the window's (accelerated or software) or the
// software renderer of an off-screen surface. Each frame maps the game's 1080x1920 screen onto
// the output, centred and scaled to fit (the bars outside stay black). Uploaded textures and
// rendered text lines are cached per context. Main thread only; the SDL renderer must outlive
// the context.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderContext.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {

class SdlRenderContext final : public RenderContext {
 public:
  explicit SdlRenderContext(SDL_Renderer* renderer);
  ~SdlRenderContext() override;

  // Starts a frame on an output of the given pixel size: clears it and resets the stacks.
  void BeginFrame(int outputWidth, int outputHeight, const Color& background);
  // Output pixel rectangle that shows the screen (x, y from the top-left).
  Rect Viewport() const { return viewport_; }
  // Maps a point of the output (pixels, origin top-left) to screen coordinates (y up).
  Vec2 OutputToScreen(Vec2 outputPixel) const;

  void FillRect(const Rect& rect, const Color& color) override;
  void FillPolygon(std::span<const Vec2> points, const Color& color) override;
  void DrawLine(Vec2 from, Vec2 to, const Color& color, float thickness) override;
  void DrawTexture(const Texture& texture, const Rect& source, const Rect& dest,
                   const Color& tint) override;
  void FillTexturedPolygon(const Texture& texture, std::span<const Vec2> points,
                           std::span<const Vec2> uv, const Color& tint) override;
  void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) override;
  void PushClipRect(const Rect& rect) override;
  void PopClipRect() override;
  Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) override;

 private:
  struct LineTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint64_t lastFrame = 0;
  };
  SDL_Texture* Uploaded(const Texture& texture);
  // Lines are rendered in their colour (opaque channels), so drawing them needs no colour
  // modulation, which the software renderer's blits pay twice for.
  const LineTexture* LineFor(const std::string& line, int pixelSize, bool bold,
                             std::string_view font, const Color& color);
  void ApplyClip();
  // Opaque fills skip blending, which the software renderer pays for per pixel.
  void SetDrawColor(const Color& faded);
  // Convex polygon in output pixels as one rectangle per pixel row (fast on the CPU).
  void FillSpans(std::span<const Vec2> pixelPoints);
  void DrawSdlTexture(SDL_Texture* texture, const Rect& sourcePx, int textureW, int textureH,
                      const Rect& dest, const Color& tint, bool snap);
  void TrimLineCache();

  SDL_Renderer* renderer_;
  bool software_ = false;  // polygons as row spans instead of triangles
  int blendMode_ = -1;
  std::vector<float> spanLeft_, spanRight_;
  Rect viewport_;
  float scale_ = 1.0f;
  uint64_t frame_ = 0;
  std::vector<Rect> clips_;  // output pixels, intersected; the first is the viewport
  std::unordered_map<uint64_t, SDL_Texture*> textures_;
  std::unordered_map<std::string, LineTexture> lines_;
};

}  // namespace engine::render
