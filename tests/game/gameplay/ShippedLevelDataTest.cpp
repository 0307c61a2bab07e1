/*
 * Loads the repository's own data folder and checks rules that tie its files together: order
 * entries to souls, questions to English terms, and animation references to skeletons. SetUp
 * points the resources at that folder, reloads the terms and then creates the LevelManager that
 * most checks start from. A failure here usually means that a data file was changed without its
 * partner, not that the loader broke.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/Collection.h"
#include "game/gameplay/EventIDList.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/MiniLevelStartOrder.h"
#include "support/TestEngine.h"

namespace {

using engine::localization::LocalizationManager;

// The data set in the repository's data/ folder, as the game reads it.
class ShippedLevelDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = engine::Resources::DataPath();
    engine::Resources::SetDataPath(std::string(SJ_SOURCE_DIR) + "/data");
    // Terms are read again after the path is switched, and TearDown does the same after restoring
    // it, so later tests get the terms of their own data path.
    LocalizationManager::Reload();
    manager = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  }
  void TearDown() override {
    engine::Resources::SetDataPath(previous);
    LocalizationManager::Reload();
  }
  // Being a member, the engine exists before SetUp creates the manager's object.
  sjtest::TestEngine engine;
  std::string previous;
  LevelManager* manager = nullptr;
};

TEST_F(ShippedLevelDataTest, TheOrderOfMainSoulsLoadsWithoutFaultsAndEveryEntryResolves) {
  std::string faults;
  for (const LevelDataFault& f : manager->Faults()) faults += f.Describe() + "\n";
  EXPECT_TRUE(manager->Faults().empty()) << faults;
  // At least 40 entries over 30 souls, so some souls appear more than once in the order.
  EXPECT_GE(manager->levelOrder.levels.size(), 40u);
  EXPECT_EQ(manager->mainLevels.size(), 30u);
  // A set, so repeats count once and its size can be compared with the number of souls.
  std::set<std::string> played;
  for (const std::string& entry : manager->levelOrder.levels) {
    SCOPED_TRACE(entry);
    // Main souls only until the mini levels ship their records.
    EXPECT_EQ(LevelDispatch::AtGameStart(entry).type, LevelType::Main);
    EXPECT_FALSE(LevelDispatch::IsSpecial(entry));
    EXPECT_NE(manager->TryGetLevel(entry), nullptr);
    played.insert(entry);
  }
  EXPECT_EQ(played.size(), manager->mainLevels.size()) << "every soul is in the order";
}

TEST_F(ShippedLevelDataTest, EverySoulHasThreeToFiveQuestionsWithEnglishTerms) {
  ASSERT_EQ(LocalizationManager::CurrentLanguageCode(), "en");
  for (const auto& [name, level] : manager->mainLevels) {
    SCOPED_TRACE(name);
    EXPECT_GE(level.questions.size(), 3u);
    EXPECT_LE(level.questions.size(), 5u);
    EXPECT_GE(level.maxAnswerPoint, 1);
    for (size_t k = 0; k < level.questions.size(); ++k) {
      std::optional<std::string> text =
          LocalizationManager::TryGetTranslation(QuestionTerm(name, int(k)), "en");
      ASSERT_TRUE(text) << QuestionTerm(name, int(k));
      EXPECT_EQ(*text, level.questions[k].questionText);
      // The size is in bytes, so a character outside ASCII counts more than once.
      EXPECT_LE(text->size(), 80u) << "fits the book";
    }
    // Question terms are numbered from zero, so the count itself is the first index past the end:
    // with 3 questions, index 3 must have no term.
    EXPECT_FALSE(LocalizationManager::TryGetTranslation(
        QuestionTerm(name, int(level.questions.size())), "en"))
        << "no term beyond the last question";
  }
}

TEST_F(ShippedLevelDataTest, EverySoulIsAFigureOfItsOwnWithTheAnimationsInTheirPositions) {
  // The pose expected at each position of a soul's animation folder; Idle stands at both 4 and 6.
  // The position matters, not the animation's name.
  const engine::SkeletonPose poses[] = {
      engine::SkeletonPose::LeanLeft, engine::SkeletonPose::LeanRight, engine::SkeletonPose::Float,
      engine::SkeletonPose::Rise,     engine::SkeletonPose::Idle,      engine::SkeletonPose::Pop,
      engine::SkeletonPose::Idle,     engine::SkeletonPose::Nervous};
  std::set<uint32_t> colours;
  for (const auto& [name, level] : manager->mainLevels) {
    SCOPED_TRACE(name);
    auto skeleton = engine::SkeletonData::Load(level.animationSkeleton);
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(skeleton->Name(), name);  // the figure's label
    const engine::Color c = skeleton->Animations().front().color;
    // Packs the first animation's colour into one number, 8 bits a channel with fractions cut off:
    // (1, 0.5, 0) becomes 255, 127, 0, or 0xFF7F00. Colours that differ by less than such a step
    // count as equal.
    colours.insert(uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 | uint32_t(c.b * 255));
    auto references = engine::AnimationReference::LoadFolder(level.animationPath);
    // Must stop the test on a mismatch, because poses is indexed by the same counter and has eight
    // elements.
    ASSERT_EQ(references.size(), 8u);
    for (size_t i = 0; i < references.size(); ++i) {
      EXPECT_EQ(references[i].skeletonPath, level.animationSkeleton);
      const engine::SkeletonAnimationData* animation =
          skeleton->FindAnimation(references[i].animationName);
      ASSERT_NE(animation, nullptr) << references[i].animationName;
      EXPECT_EQ(animation->pose, poses[i]) << "position " << i;
    }
  }
  EXPECT_EQ(colours.size(), manager->mainLevels.size()) << "no two souls share a colour";
}

TEST_F(ShippedLevelDataTest, TheEventListsCollectionAndMiniLevelStartsLoad) {
  std::optional<EventIDList> events = EventIDList::Load();
  ASSERT_TRUE(events);
  // These lists need an id for each place in the order, so lengthening the order means lengthening
  // them too.
  for (const auto* list : {&events->levelComplete, &events->levelFail, &events->hell,
                           &events->heaven, &events->levelStart})
    EXPECT_GE(list->size(), manager->levelOrder.levels.size());
  EXPECT_FALSE(events->hellSlot.empty());
  EXPECT_FALSE(events->heavenSlot.empty());

  std::optional<Collection> collection = Collection::LoadDefault();
  ASSERT_TRUE(collection);
  ASSERT_GE(collection->slots.size(), 8u);
  EXPECT_EQ(collection->slots.size() % 8, 0u) << "whole rows of eight";
  for (size_t i = 0; i < collection->slots.size(); ++i) {
    const SlotData& slot = collection->slots[i];
    // The tutorial opens the first two with a tap; the others cost gold or a video.
    EXPECT_EQ(i < 2, slot.price == 0 && !slot.rewarded) << "slot " << i;
  }

  std::optional<MiniLevelStartOrder> starts = MiniLevelStartOrder::LoadDefault();
  ASSERT_TRUE(starts);
  std::set<std::string> kinds;
  // Starting from zero makes the first start level at least 1, and the comparison below demands
  // strictly rising numbers, so two kinds cannot start at the same level.
  int last = 0;
  for (const MiniLevelData& d : starts->miniLevelStartOrder) {
    kinds.insert(d.levelName);
    EXPECT_GT(d.startLevelNumber, last);
    last = d.startLevelNumber;
  }
  // The names are the key prefixes used in the order, such as VS in VS_0.
  EXPECT_EQ(kinds, (std::set<std::string>{"VS", "Multi", "WhichOne", "Confession", "Lie", "Soul"}));
}

TEST_F(ShippedLevelDataTest, TheScreensTermsAreInEnglish) {
  for (const char* term :
       {"lcomp", "myhell", "myheaven", "correct", "wrong", "3SendHell", "3SendHeaven", "1HellSpot",
        "1HeavenSpot", "5PlayLevel", "1PlaySpecialLevel", "1Claim"})
    EXPECT_TRUE(LocalizationManager::TryGetTranslation(term, "en")) << term;
  // The level-complete text holds the digit 1 once, where the level number goes.
  std::string done = LocalizationManager::TryGetTranslation("lcomp", "en").value_or("");
  // A second digit 1 in the text would make the place of the level number ambiguous, and none
  // would leave no place for it.
  EXPECT_EQ(std::count(done.begin(), done.end(), '1'), 1);
}

}  // namespace
