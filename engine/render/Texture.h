// Pixel images for drawing: a Texture is a decoded image held in memory (RGBA), shared by every
// renderer that draws it; a Sprite is a region of a texture with a pivot and a nine-slice border.
// A sprite whose file is missing keeps its name and has no texture: renderers then draw a
// labelled placeholder in its place. Main thread only (loading may log).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Geometry.h"

struct SDL_Surface;

namespace engine::render {

class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Loads a PNG (or any format SDL_image reads). Null, with an error logged, when the file is
  // missing or unreadable. Files are cached by path: a second load returns the same texture.
  static std::shared_ptr<Texture> Load(const std::string& path);
  // A texture from 32-bit RGBA pixels, rows top to bottom. For generated images and tests.
  static std::shared_ptr<Texture> FromRgba(int width, int height, const uint32_t* rgbaPixels);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Path() const { return path_; }
  // Unique for the process; renderers key their uploaded copies on it.
  uint64_t Id() const { return id_; }
  SDL_Surface* Surface() const { return surface_; }

 private:
  Texture(SDL_Surface* surface, std::string path);
  SDL_Surface* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::string path_;
  uint64_t id_ = 0;
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;  // null: draw a placeholder
  Rect source;                       // region in texture pixels, origin top-left
  Edges border;                      // nine-slice border in texture pixels
  Vec2 pivot{0.5f, 0.5f};            // 0..1 within the region, y up

  bool HasImage() const { return texture != nullptr; }
  // The whole texture at the path; the name is the file name without folder or extension.
  // A missing file gives a sprite with that name and no texture (logged once by Texture::Load).
  static std::shared_ptr<Sprite> Load(const std::string& path, Edges border = {});
  // A sprite with no image: always drawn as its named placeholder.
  static std::shared_ptr<Sprite> Placeholder(std::string_view name);
};

}  // namespace engine::render
