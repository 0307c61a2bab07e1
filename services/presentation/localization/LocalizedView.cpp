/*
 * Keeps one observable text per bound key and lets labels and images follow it by subscription.
 * Initialize binds the authored maps through Set; a language change then only writes new texts
 * into the subjects, and the subscriptions carry them to the widgets. Widgets are held by handles
 * resolved at each use, so one that is gone is skipped.
 */
#include "services/presentation/localization/LocalizedView.h"

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/presentation/localization/Glossara.h"

namespace CorvellaGames::Localization {

ILocalizeHelper* LocalizedView::Localizer() {
  // Asks again while there is no source, for a view initialized before Glossara could supply its
  // main service; a source already set is kept.
  if (!localizer)
    if (Glossara* glossara = Glossara::Instance()) localizer = glossara->MainService();
  return localizer;
}

// Assigns localizer outright, replacing a source set earlier, and does so before the Set calls
// that read their first texts from it.
void LocalizedView::Initialize() {
  Glossara* glossara = Glossara::Instance();
  localizer = glossara ? glossara->MainService() : nullptr;
  for (const auto& [key, label] : localizedTexts) {
    engine::Handle<engine::ui::Text> target = label;
    Set(key, [target](const std::string& value) {
      if (engine::ui::Text* text = target.Get()) text->text = value;
    });
  }
}

void LocalizedView::Set(const std::string& key, std::function<void(const std::string&)> callback) {
  if (subjects.count(key)) {
    Log().Warn(key + " already exists.");
    return;
  }
  ILocalizeHelper* source = Localizer();
  auto subject = std::make_unique<TextSubject>(source ? source->Get(key, "") : std::string());
  // Moving the unique_ptr into the map leaves the subject where it is, so this reference stays
  // valid. The key is stored before subscribing because the callback runs at once and may look it
  // up.
  TextSubject& stored = *subject;
  subjects.emplace(key, std::move(subject));
  if (callback)
    stored.Subscribe(
        [callback = std::move(callback)](bool, std::string value) { callback(value); });
}

void LocalizedView::Subscribe(const std::string& key, const TextCallback& callback) {
  auto it = subjects.find(key);
  if (it == subjects.end()) {
    Log().Error(key + " does not exist.");
    return;
  }
  it->second->Subscribe(callback);
}

void LocalizedView::Unsubscribe(const std::string& key, const TextCallback& callback) {
  auto it = subjects.find(key);
  if (it == subjects.end()) {
    Log().Error(key + " does not exist.");
    return;
  }
  it->second->Unsubscribe(callback);
}

void LocalizedView::Remove(const std::string& key) {
  if (!subjects.erase(key)) Log().Warn(key + " does not exist.");
}

std::string LocalizedView::Value(const std::string& key) const {
  auto it = subjects.find(key);
  return it == subjects.end() ? std::string() : it->second->Value();
}

void LocalizedView::OnLanguageChange() {
  ILocalizeHelper* source = Localizer();
  if (!source) return;
  for (auto& [key, subject] : subjects) {
    std::string text;
    // SetValue runs the subscribers inside this loop; they must not Remove the key being visited,
    // as that would invalidate the iterator.
    if (source->TryGet(key, text)) subject->SetValue(text);
  }
}

void LocalizedView::OnFontChange(const Models::SerializedFontData& fontData) {
  for (auto& [key, label] : localizedTexts)
    if (engine::ui::Text* text = label.Get()) {
      text->font = fontData.FontAsset;
      // Any material name other than exactly "Bold" turns bold off.
      text->bold = fontData.FontMaterial == "Bold";
    }
}

// Text keys are bound first, so a key present in both maps stays with its label and Set refuses
// the image.
void LocalizedViewWithImage::Initialize() {
  LocalizedView::Initialize();
  for (const auto& [key, image] : localizedImages) {
    engine::Handle<engine::ui::Image> target = image;
    Set(key, [target](const std::string& path) {
      engine::ui::Image* shown = target.Get();
      if (!shown || path.empty()) return;
      std::optional<std::string> file = engine::Resources::ResolveFile(path, {".png", ".jpg"});
      if (!file) return;  // no such sprite: the image keeps what it shows
      shown->sprite = engine::render::Sprite::Load(*file);
    });
  }
}

}  // namespace CorvellaGames::Localization
