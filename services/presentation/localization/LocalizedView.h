// A localized view that binds keys to text labels: each key has an observable value, filled
// from the view's text source (Glossara's main service unless a subclass brings its own) and
// written into its label; code may subscribe to a key too. A key the new language lacks keeps
// its last text. LocalizedViewWithImage also binds keys whose text names a sprite resource to
// images. Main thread; scene components.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "framework/utilities/Subject.h"
#include "services/presentation/localization/LocalizedViewBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace CorvellaGames::Localization {

class LocalizedView : public LocalizedViewBase {
 public:
  using TextSubject = Kitsmith::Utilities::Subject<std::string>;
  using TextCallback = TextSubject::SubscriptionCallback;

  // Key -> label, set when the screen is built.
  std::map<std::string, engine::Handle<engine::ui::Text>> localizedTexts;

  // Binds a key: its first value is the source's text (empty when missing); the callback, when
  // given, runs at once with it and on every change. A key bound already is refused.
  void Set(const std::string& key, std::function<void(const std::string&)> callback);
  void Subscribe(const std::string& key, const TextCallback& callback);
  void Unsubscribe(const std::string& key, const TextCallback& callback);
  void Remove(const std::string& key);
  bool Has(const std::string& key) const { return subjects.count(key) > 0; }
  // The key's current text; empty for an unbound key.
  std::string Value(const std::string& key) const;

  void OnLanguageChange() override;
  void OnFontChange(const Models::SerializedFontData& fontData) override;

 protected:
  ILocalizeHelper* Localizer();
  void Initialize() override;

  std::map<std::string, std::unique_ptr<TextSubject>> subjects;
};

class LocalizedViewWithImage : public LocalizedView {
 public:
  // Key -> image; the key's text is the resource path of the sprite to show.
  std::map<std::string, engine::Handle<engine::ui::Image>> localizedImages;

 protected:
  void Initialize() override;
};

}  // namespace CorvellaGames::Localization
