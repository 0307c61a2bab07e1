/*
 * Keeps the table of prompt builders by name and provides the prompt that answers itself.
 * Registration happens during static initialization, OpenDefaultPopup then asks for a template by
 * name, and the headless prompt records its answer from Update.
 */
#include "services/consent/HeadlessConsentPrompt.h"

#include <map>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/GameObject.h"
#include "services/consent/DataUsageConsentManager.h"
#include "services/consent/views/DefaultConsentPopup.h"

namespace CorvellaGames::DataUsageConsent {
namespace {

// Function-local, like Templates below, so that static initializers can use it whatever order they
// run in.
std::optional<UserResponse>& Scripted() {
  static std::optional<UserResponse> answer;
  return answer;
}

std::map<std::string, ConsentPromptTemplates::Builder>& Templates() {
  static std::map<std::string, ConsentPromptTemplates::Builder> templates;
  return templates;
}

ConsentPromptViewBase* BuildHeadlessPrompt() {
  engine::GameObject* object = engine::GameObject::Create("[HeadlessConsentPrompt]");
  return object->AddComponent<HeadlessConsentPrompt>();
}

const bool kRegistered = [] {
  engine::CommandLine::AddOption(
      {"consent", "accept|deny", "answer the consent prompts without a player"},
      engine::CommandLine::OneOf({"accept", "deny"}));
  ConsentPromptTemplates::Register(HeadlessConsentPrompt::kTemplateName, BuildHeadlessPrompt);
  DefaultConsentPopup::Register();
  return true;
}();

}  // namespace

void ConsentPromptTemplates::Register(const std::string& name, Builder builder) {
  // A second registration under the same name replaces the first.
  Templates()[name] = std::move(builder);
}

ConsentPromptViewBase* ConsentPromptTemplates::Instantiate(const std::string& name) {
  (void)kRegistered;
  auto it = Templates().find(name);
  // An unknown name and an empty builder both give null.
  return it == Templates().end() || !it->second ? nullptr : it->second();
}

std::optional<UserResponse> HeadlessConsentPrompt::ScriptedAnswer() {
  // A scripted answer wins over the command line.
  if (Scripted()) return Scripted();
  auto value = engine::Application::Arguments().Value("consent");
  if (value == "accept") return UserResponse::Yes;
  if (value == "deny") return UserResponse::No;
  return std::nullopt;
}

void HeadlessConsentPrompt::SetScriptedAnswer(std::optional<UserResponse> answer) {
  Scripted() = answer;
}

void HeadlessConsentPrompt::Initialize() {
  // Answering waits for Update, because OpenDefaultPopup sets OnPromptDismissed only after this
  // call.
  answerPending_ = true;
}

void HeadlessConsentPrompt::Update() {
  if (!answerPending_) return;
  auto answer = ScriptedAnswer();
  if (!answer) return;  // waits until someone scripts an answer
  answerPending_ = false;
  // Saved before the notification, whose handlers may already read it.
  DataUsageConsentManager::SetUserConsent(*answer);
  NotifyPromptDismissed();
}

}  // namespace CorvellaGames::DataUsageConsent
