/*
 * Decodes image files and raw pixel arrays into SDL surfaces owned by shared textures, and wraps
 * textures in sprites. Loading by path goes through a table of weak references, so callers of one
 * path share a texture until its last owner lets go. Generated textures have an empty path and
 * stay out of that table.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <filesystem>
#include <unordered_map>

#include "engine/Log.h"

namespace engine::render {

namespace {
std::atomic<uint64_t> nextTextureId{1};

// Weak so that a texture nobody draws any more is freed; the path stays cached while in use.
std::unordered_map<std::string, std::weak_ptr<Texture>>& LoadedTextures() {
  static std::unordered_map<std::string, std::weak_ptr<Texture>> loaded;
  return loaded;
}
}  // namespace

// Takes ownership of the surface, which the destructor frees. Ids count up from 1 across the
// process, so a renderer copy keyed on a freed texture's id does not match a later texture.
Texture::Texture(SDL_Surface* surface, std::string path)
    : surface_(surface),
      width_(surface ? surface->w : 0),
      height_(surface ? surface->h : 0),
      path_(std::move(path)),
      id_(nextTextureId++) {}

Texture::~Texture() {
  if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  auto& loaded = LoadedTextures();
  // An expired entry falls through to a fresh decode, which replaces it below under a new id.
  if (auto it = loaded.find(path); it != loaded.end()) {
    if (auto existing = it->second.lock()) return existing;
  }
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) {
    Log::Error("Texture: cannot load \"" + path + "\": " + IMG_GetError());
    return nullptr;
  }
  // Decoders give differing pixel layouts, so each image is brought to one 32-bit format. The
  // conversion makes a new surface; the raw one is freed whether it worked or not.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(raw);
  if (!rgba) {
    Log::Error("Texture: cannot convert \"" + path + "\": " + SDL_GetError());
    return nullptr;
  }
  std::shared_ptr<Texture> texture(new Texture(rgba, path));
  loaded[path] = texture;
  return texture;
}

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, const uint32_t* rgbaPixels) {
  if (width <= 0 || height <= 0 || !rgbaPixels) return nullptr;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
  if (!surface) return nullptr;
  SDL_LockSurface(surface);
  for (int y = 0; y < height; ++y) {
    // Copied row by row because the surface's pitch, in bytes, may exceed width * 4.
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    std::copy(rgbaPixels + y * width, rgbaPixels + (y + 1) * width, row);
  }
  SDL_UnlockSurface(surface);
  return std::shared_ptr<Texture>(new Texture(surface, {}));
}

// Returns a sprite even when the image fails to load; source then keeps its default. "UI/coin.png"
// gives the name "coin".
std::shared_ptr<Sprite> Sprite::Load(const std::string& path, Edges border) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::filesystem::path(path).stem().string();
  sprite->texture = Texture::Load(path);
  if (sprite->texture) {
    sprite->source = {0, 0, static_cast<float>(sprite->texture->Width()),
                      static_cast<float>(sprite->texture->Height())};
  }
  sprite->border = border;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Placeholder(std::string_view name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::string(name);
  return sprite;
}

}  // namespace engine::render
