#include "game/screens/UIManager.h"

UIManager::UIManager() : loop(std::make_unique<LocalJudgingLoop>()) {}
UIManager::~UIManager() = default;
void UIManager::Awake() {}
void UIManager::SetStartTransforms() {}
void UIManager::ResetUI() {}
void UIManager::ResetUIMiniLevel(LevelType) {}
void UIManager::SetQuickJudgeCharactersStartPos() {}
void UIManager::SetActionJudgeBookPos() {}
void UIManager::SetCharacterVSCharacersStartPoint() {}
void UIManager::SetSoulCharacterStartPos() {}
void UIManager::SetStartLieDetector(const std::string&) {}
void UIManager::SetStartQuery(const std::string&) {}
void UIManager::SetStartSoulBond(const std::string&) {}
void UIManager::SetStartActionJudgeBooks() {}
engine::Routine UIManager::TapTextAnimation() {
  co_return;
}
void UIManager::StartCoroutineBookUpAnimation() {}
void UIManager::CheckNoConnectionView(bool) {}
engine::Routine UIManager::BookUpAnimation(float, bool) {
  co_return;
}
engine::Routine UIManager::SliderHandleAnimation() {
  co_return;
}
void UIManager::SetQuestion(const Question&) {}
void UIManager::SetScrollBar() {}
void UIManager::SetLevelEndPoints() {}
engine::Routine UIManager::BookDownAnimation(bool) {
  co_return;
}
void UIManager::SetCharacterToUpPart() {}
void UIManager::DailyTaskButtonClick() {}
void UIManager::ShopButtonClick() {}
void UIManager::SetActiveFalse(engine::GameObject*) {}
void UIManager::SetActiveTrue(engine::GameObject*) {}
int UIManager::CalculatePoint(bool) const {
  return 0;
}
void UIManager::MovePointToUpPart(bool) {}
bool UIManager::CheckCollectionOpenOrder(bool) const {
  return false;
}
void UIManager::SuccesGame() {}
void UIManager::CheckMiniLevelIconProgress() {}
engine::Routine UIManager::PutDelay(float) {
  co_return;
}
engine::Routine UIManager::LevelCompletePanelAnimation() {
  co_return;
}
engine::Routine UIManager::GetLevelCompletedScreen(DebugTestScreen) {
  co_return;
}
bool UIManager::AngelRankUpCheck() const {
  return false;
}
engine::Routine UIManager::StartClaim() {
  co_return;
}
void UIManager::SetLevelCompletePanel() {}
engine::Routine UIManager::LevelCompleteCircleAnimation(engine::Handle<engine::ui::RectTransform>) {
  co_return;
}
engine::Routine UIManager::MiniLevelProgressSet() {
  co_return;
}
engine::Routine UIManager::LevelCompleteLockProgressFullAnimation() {
  co_return;
}
engine::Routine UIManager::AppearsLater(float) {
  co_return;
}
void UIManager::NoThanks() {}
void UIManager::NextLevelButton() {}
engine::Routine UIManager::ClaimCoroutine() {
  co_return;
}
void UIManager::DebugLevelCompleteScreen() {}
void UIManager::DebugAngelRankUpScreen() {}
void UIManager::ShowRatePopUpWhenDue() {}
void UIManager::ShowAngelRankUpPanel() {}
void UIManager::RefreshSmallCrossPromoImage() {}
void UIManager::PlaySound(const std::string&) {}
