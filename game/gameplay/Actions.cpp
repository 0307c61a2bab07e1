#include "game/gameplay/Actions.h"

#include "engine/localization/Localize.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"

void Actions::SetAction(int actionNumber) {
  LevelManager* levels = LevelManager::Instance.Get();
  if (!levels) return;
  const ActionJudge* record = levels->TryGetActionJudge(levels->CurrentEntry());
  if (!record || actionNumber < 0 || actionNumber >= static_cast<int>(record->actionName.size()))
    return;
  cName = record->actionName[actionNumber].characterName;
  qNumber = record->actionName[actionNumber].actionNumber;
  AssetSetSprite(cName + "Q");
  if (engine::ui::Text* text = actionText.Get())
    if (auto* term = text->GetComponent<engine::localization::Localize>())
      term->SetTerm(cName + "q" + std::to_string(qNumber));
}

void Actions::AssetSetSprite(const std::string& /*path*/) {
  // The card pictures come from the soul's question atlas; the placeholder art has none, so
  // the load completes at once.
  OnLoadSpriteDone();
}

void Actions::OnLoadSpriteDone() {
  if (engine::ui::Image* image = actionImage.Get())
    image->label = cName + "_Q" + std::to_string(qNumber);
}
