// The text component that shows a term: on an object with a ui::Text, setting the term puts
// the term's translation in the current language into the text at once, and again whenever
// the language changes. When the current table lacks the term the text keeps what it holds
// (so a record's default text stays). Code that types a text reads the translation back from
// the ui::Text (or Translation()). Main thread only; lives with its object.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::localization {

class Localize : public Cloneable<Localize> {
 public:
  Localize() = default;
  Localize(const Localize& other) : Cloneable(other), term_(other.term_) {}

  const std::string& Term() const { return term_; }
  // Sets the term and shows its translation at once.
  void SetTerm(std::string term);
  // Puts the current translation of the term into the object's text (when there is one).
  void OnLocalize();
  // The term's translation in the current language, or absent.
  std::optional<std::string> Translation() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string term_;
  ScopedConnection languageChanged_;
};

}  // namespace engine::localization
