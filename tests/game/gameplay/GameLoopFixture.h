// A main scene's game loop for tests: level data written by the test (souls with the full
// animation list a soul plays), GameManager, LevelManager, the soul with its PlayerController
// and the answer slider, on a deterministic engine. The screens are stood in for by recording
// calls that do what the game loop relies on (the question resets the slider, the book's
// lowering turns the swipe on and the soul rises). Input is fed as the first pointer.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/Input.h"
#include "game/gameplay/AnswerScroll.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelDataFixture.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/ParticleManager.h"
#include "game/gameplay/PlayerController.h"

namespace sjtest {

class GameLoopFixture {
 public:
  static constexpr engine::Vec2 kSoulHome{0, -800};

  GameLoopFixture() {
    LevelManager::currentLevelType = LevelType::Main;
    GameManager::activeReward = false;
    engine::Input::Reset();
  }
  ~GameLoopFixture() {
    // The recorders die before the engine, which quits (and sends "QuitGame") as it goes.
    if (GameManager* g = GameManager::Get()) {
      g->events = {};
      g->screens = {};
    }
    engine::Input::Reset();
  }

  // The eight animations of a soul's list, in list order.
  static std::vector<std::string> SoulAnimations() {
    return {"hell", "heaven", "idleair", "rise", "idle", "popup", "queryidle", "querynervous"};
  }

  // A soul (LevelDataFixture::WriteSoul) with the animation list of a main-level soul.
  void WriteSoul(const std::string& name, int questions = 3, int maxAnswerPoint = 10) {
    data.WriteSoul(name, questions);
    if (maxAnswerPoint != 10) {
      std::string json = "{\"characterName\": \"" + name +
                         "\", \"maxAnswerPoint\": " + std::to_string(maxAnswerPoint) +
                         ", \"animationPath\": \"Animations/" + name +
                         "/Refs\", \"animationSkeleton\": \"Animations/" + name +
                         "/Skeleton\", \"questions\": [";
      for (int k = 0; k < questions; ++k)
        json += std::string(k ? ", " : "") + "{\"questionText\": \"Deed " + std::to_string(k + 1) +
                "\"}";
      data.Write("Levels/" + name + ".json", json + "]}");
    }
    std::string skeleton = "{\"name\": \"" + name + "\", \"animations\": [";
    std::vector<std::string> names = SoulAnimations();
    for (size_t i = 0; i < names.size(); ++i)
      skeleton += std::string(i ? ", " : "") + "{\"name\": \"" + names[i] +
                  "\", \"duration\": " + (names[i] == "popup" || names[i] == "rise" ? "0.5" : "1") +
                  "}";
    data.Write("Animations/" + name + "/Skeleton.json", skeleton + "]}");
    data.Remove("Animations/" + name + "/Refs");
    for (size_t i = 0; i < names.size(); ++i)
      data.Write("Animations/" + name + "/Refs/0" + std::to_string(i) + "_" + names[i] + ".json",
                 "{\"skeleton\": \"Animations/" + name + "/Skeleton\", \"animation\": \"" +
                     names[i] + "\"}");
  }

  // Builds the loop's objects on the written data.
  void Build() {
    levels = data.CreateLevelManager();
    engine::GameObject* soulObject = engine::GameObject::Create("MainCharacter");
    soulObject->GetTransform().SetLocalPosition(kSoulHome);
    soulObject->AddComponent<engine::SkeletonAnimation>();
    soul = soulObject->AddComponent<PlayerController>();
    engine::GameObject* gameObject = engine::GameObject::Create("GameManager");
    game = gameObject->AddComponent<GameManager>();
    game->levelManager = levels;
    game->mainLevelPlayer = soul;
    game->particleManager = gameObject->AddComponent<ParticleManager>();
    scroll = engine::GameObject::Create("AnswerBar")->AddComponent<AnswerScroll>();
    BindScreens();
    if (recordEvents) BindEvents();
  }

  void BindScreens() {
    JudgingScreens& s = game->screens;
    s.setQuestion = [this](const Question& q) {
      shownQuestions.push_back(q.questionText);
      scroll->ValueChangedOnScroll(0.5f);  // the slider back to the middle, then cleared
      scroll->valueChanged = false;
    };
    s.resetUI = [this] { game->questionNumber = 0; };
    s.setLevelEndPoints = [this] { endPoints.push_back({game->sinPoint, game->favorPoint}); };
    s.bookDownAnimation = [this](bool) {
      game->swipeBool = true;
      soul->SetAnimation(PlayerController::kRise, false, 1.0f, AnimationStates::Up);
    };
    s.movePointToUpPart = [this](bool heaven) { verdicts.push_back(heaven); };
    s.collectionSlotCount = [this] { return slotCount; };
    s.hasBeenJudged = [this](const std::string& name) {
      for (const std::string& j : judged)
        if (j == name) return true;
      return false;
    };
  }

  void BindEvents() {
    game->events.sendEvent = [this](const std::string& name) { events.push_back(name); };
    game->events.answerScroll = [this](int level, int question, int weight) {
      answers.push_back({level, question, weight});
    };
    game->events.choseHellHeaven = [this](int, bool heaven) {
      events.push_back(heaven ? "choseHeaven" : "choseHell");
    };
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) data.Engine()->Step();
  }
  void Seconds(double seconds) { data.Engine()->RunSeconds(seconds); }

  // A press and release at one point, a frame each.
  void Tap(engine::Vec2 at = {540, 1600}) {
    engine::Input::PointerDown(0, at);
    Step();
    engine::Input::PointerUp(0, at);
    Step();
  }
  // Answers the question on screen: the slider moved to `value`, then the finger lifted.
  void Answer(float value) {
    engine::Input::PointerDown(0, {540, 300});
    Step();
    scroll->ValueChangedOnScroll(value);
    engine::Input::PointerUp(0, {540, 300});
    Step();
  }
  // A drag of the soul by `dx`, `dy` pixels in `steps` moves, then the release.
  void Drag(float dx, float dy = 0.0f, int steps = 4) {
    const engine::Vec2 from{540, 900};
    engine::Input::PointerDown(0, from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      engine::Input::PointerMove(0, from + engine::Vec2{dx, dy} * (float(i) / float(steps)));
      Step();
    }
    engine::Input::PointerUp(0, from + engine::Vec2{dx, dy});
    Step();
  }

  struct AnswerEvent {
    int level, question, weight;
    bool operator==(const AnswerEvent&) const = default;
  };

  LevelDataFixture data;
  LevelManager* levels = nullptr;
  GameManager* game = nullptr;
  PlayerController* soul = nullptr;
  AnswerScroll* scroll = nullptr;
  bool recordEvents = true;  // false: the game manager's own event bindings stay
  int slotCount = 16;
  std::vector<std::string> judged;
  std::vector<std::string> shownQuestions;
  std::vector<std::pair<float, float>> endPoints;
  std::vector<bool> verdicts;  // true: heaven
  std::vector<std::string> events;
  std::vector<AnswerEvent> answers;
};

}  // namespace sjtest
