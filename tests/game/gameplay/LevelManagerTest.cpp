/*
 * Small JSON data sets are written through a fixture, a LevelManager is created over them, and its
 * records, play order and fault list are checked. Creating the manager does the loading, so files,
 * stored preferences and log captures have to be in place before CreateLevelManager runs. The
 * first tests share one healthy set with nine order entries; the damage tests then break a file
 * and look for the fault that names it. The last test reads three single-file records through
 * their own static loaders, without a manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/storage/Preferences.h"
#include "game/gameplay/Collection.h"
#include "game/gameplay/EventIDList.h"
#include "game/gameplay/LevelDataFixture.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/MiniLevelStartOrder.h"

namespace {

using sjtest::LevelDataFixture;

// Three bouts are the fewest a versus level may hold, as the two-bout damage case below shows, so
// this text loads without a fault. The list is read under the key characerProp, spelled exactly
// so.
const char kVersus[] =
    R"({"characerProp": [{"characterOneName": "A", "characterTwoName": "B"},
                         {"characterOneName": "C", "characterTwoName": "D"},
                         {"characterOneName": "E", "characterTwoName": "F"}]})";

// An order with every kind's key, on records of every kind.
class LevelManagerFixtureTest : public ::testing::Test {
 protected:
  // The files are written here, but creating the manager is left to the test, which can first
  // change a file or store a preference.
  void SetUp() override {
    data.WriteSoul("Baker");
    // Five questions here make up the total of 8 checked below together with Baker's default
    // count, which is therefore 3.
    data.WriteSoul("Knight", 5);
    // File indices follow the folder's listing order (by file name), not the names.
    data.Write("MiniLevels/CharacterVS/a_first.json", kVersus);
    // Listed second, so this record gets the key VS_1 and a_first gets VS_0; the numbers start at
    // zero.
    data.Write("MiniLevels/CharacterVS/b_second.json", kVersus);
    // A key's prefix need not match its folder: QuickJudge records become Multi_, ActionJudge ones
    // WhichOne_ and Query ones Confession_.
    data.Write("MiniLevels/QuickJudge/q.json",
               R"({"characters": [{"characterName": "Baker", "heavenOrHell": true}],
                   "question": "Who baked?"})");
    data.Write("MiniLevels/ActionJudge/VoteToHell/w.json",
               R"({"actionName": [{"characterName": "Baker", "actionNumber": 1},
                                  {"characterName": "Knight", "actionNumber": 2}]})");
    data.Write("MiniLevels/Query/c.json",
               R"({"characterName": "Baker", "characterSays": "Hi",
                   "answers": [{"options": ["a", "b"], "characterAnswers": ["x", "y"],
                                "correctAnswer": 1, "goldChoice": 0}], "confession": "I did"})");
    data.Write("MiniLevels/LieDetector/l.json",
               R"({"characterName": "Knight",
                   "sections": [{"characterSays": "I fought", "trueOrFalse": false}]})");
    data.Write("MiniLevels/SoulBond/s.json", R"({"characterNames": ["Baker", "Knight"]})");
    // Nine entries. Index 4 is the soul Knight with the suffix Special, and the dispatch test
    // relies on that position.
    data.WriteOrder({"Baker", "VS_0", "Multi_0", "WhichOne_0", "KnightSpecial", "Confession_0",
                     "Lie_0", "Soul_0", "VS_1"});
  }
  LevelDataFixture data;
};

TEST_F(LevelManagerFixtureTest, LoadsEveryKindUnderItsKeyAndResolvesTheWholeOrder) {
  LevelManager* manager = data.CreateLevelManager();
  EXPECT_EQ(LevelManager::Instance.Get(), manager);
  // The streamed text is evaluated only when the check fails, and then the list has at least one
  // fault, so front() is not called on an empty list.
  EXPECT_TRUE(manager->Faults().empty()) << manager->Faults().front().Describe();
  const MiniLevelsProperties& p = manager->miniLevelProperties;
  EXPECT_EQ(p.characterVSLevels.size(), 2u);
  EXPECT_EQ(p.characterVSLevels.count("VS_1"), 1u);
  EXPECT_EQ(p.quickJudgeLevels.at("Multi_0").question, "Who baked?");
  EXPECT_EQ(p.actionJudgeLevels.at("WhichOne_0").actionName.at(1).actionNumber, 2);
  EXPECT_EQ(p.queryLevels.at("Confession_0").answers.at(0).options.at(1), "b");
  EXPECT_FALSE(p.lieDetectorLevels.at("Lie_0").sections.at(0).trueOrFalse);
  EXPECT_EQ(p.soulBondLevels.at("Soul_0").characterNames.size(), 2u);
  EXPECT_EQ(manager->characterName, (std::vector<std::string>{"Baker", "Knight"}));
  // The questions of both souls end up in one list: 3 from Baker and 5 from Knight.
  EXPECT_EQ(manager->questions.size(), 8u);
  // The lookup takes an order entry as it stands: the suffix Special is dropped to find the soul
  // Knight, and the count of five tells it from Baker.
  EXPECT_EQ(manager->TryGetLevel("KnightSpecial")->questions.size(), 5u);
  EXPECT_NE(manager->TryGetCharacterVS("VS_1"), nullptr);
  // Two versus files give VS_0 and VS_1; a key past them yields null instead of an error.
  EXPECT_EQ(manager->TryGetCharacterVS("VS_2"), nullptr);
  for (const std::string& entry : manager->levelOrder.levels)
    EXPECT_TRUE(manager->Resolves(entry)) << entry;
}

TEST_F(LevelManagerFixtureTest, DispatchFollowsTheOrderModuloItsLengthAndRemovesSpecialInMemory) {
  LevelManager* manager = data.CreateLevelManager();
  // Same sequence as the entries in SetUp. Index 4 expects Main because KnightSpecial starts as a
  // main level.
  const std::vector<LevelType> expected{
      LevelType::Main,        LevelType::CharacterVS, LevelType::QuickJudge,
      LevelType::ActionJudge, LevelType::Main,        LevelType::Query,
      LevelType::LieDetector, LevelType::SoulBond,    LevelType::CharacterVS};
  const long long length = static_cast<long long>(expected.size());
  // Asked before the loop, because dispatching entry 4 rewrites it and its special kind is then
  // gone. With nine entries, level 13 has remainder 4 and gives the same answer.
  EXPECT_EQ(manager->KindAfterLevel(4), LevelType::SpecialLevel);
  EXPECT_EQ(manager->KindAfterLevel(4 + length), LevelType::SpecialLevel);
  for (long long n = 0; n < length; ++n) {
    SCOPED_TRACE(n);
    // A level number past the end plays the entry at its remainder.
    EXPECT_EQ(manager->DispatchAtGameStart(n + 3 * length), expected[n]);
  }
  // Dispatching level 31 dropped the suffix from index 4 of the list itself, so later lookups see
  // a plain main level.
  EXPECT_EQ(manager->levelOrder.levels[4], "Knight");
  EXPECT_EQ(manager->KindAfterLevel(4), LevelType::Main);
  manager->LoadLevelOrder();  // a fresh read restores the special entry
  EXPECT_EQ(manager->levelOrder.levels[4], "KnightSpecial");
  // The same removal without a dispatch; EntryAt then reads the changed list.
  manager->RemoveSpecialAt(4);
  EXPECT_EQ(*manager->EntryAt(4), "Knight");
}

TEST_F(LevelManagerFixtureTest, StoredVerdictsAreReadIntoTheLevelsAtLoad) {
  // A key is a prefix followed by the soul's name. Both are stored before the manager exists
  // because it copies them into its levels while loading.
  engine::Preferences::SetInt("HeavenOrHellKnight", 1);
  engine::Preferences::SetString("SlotedBaker", "");
  LevelManager* manager = data.CreateLevelManager();
  EXPECT_TRUE(manager->mainLevels.at("Baker").sloted);
  // No verdict is stored for Baker, and -1 marks that, distinct from the stored 1 of Knight.
  EXPECT_EQ(manager->mainLevels.at("Baker").heavenHell, -1);
  EXPECT_FALSE(manager->mainLevels.at("Knight").sloted);
  EXPECT_EQ(manager->mainLevels.at("Knight").heavenHell, 1);
}

TEST_F(LevelManagerFixtureTest, TheDebugButtonShowsTheCrossPromotionScreenOfTheLiveManager) {
  LevelManager::DebugCrossPromoScreen();  // no manager: nothing happens
  LevelManager* manager = data.CreateLevelManager();
  engine::GameObject* screen = engine::GameObject::Create("CrossPromo");
  // Hidden first, so that the ActiveSelf check below depends on the button's call.
  screen->SetActive(false);
  manager->crossPromoController = screen;
  LevelManager::DebugCrossPromoScreen();
  EXPECT_TRUE(screen->ActiveSelf());
  engine::GameObject::Destroy(manager->GetGameObject());
  // A step runs between the destroy and the check, so a destruction put off to the end of the
  // frame has been carried out.
  data.Engine()->Step();
  EXPECT_FALSE(LevelManager::Instance);
}

TEST_F(LevelManagerFixtureTest, OrderLoadLogsItsLength) {
  // The capture has to exist before the manager, since the length is logged during the load.
  engine::LogCapture log;
  data.CreateLevelManager();
  EXPECT_TRUE(log.Contains(engine::LogChannel::Plain, "Level Length is  =  9"));
}

// Each damage gives a fault naming the file and the entry; the rest loads and nothing crashes.
struct DamageCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> writes;  // path, text ("" removes)
  // The resource path without its extension, compared for equality.
  std::string file;
  // Compared for equality too. It is empty where the fault concerns the whole file or where the
  // problem text itself gives the place, as with questions[1].questionText.
  std::string entry;
  // A fragment is enough: it is searched for inside the fault's problem text.
  std::string problem;
};

// Runs the cases one by one: write a healthy set, apply the case's damage, create the manager,
// then look for a fault that matches in file, entry and problem.
TEST_F(LevelManagerFixtureTest, DamagedDataNamesTheFileAndTheEntry) {
  const std::vector<DamageCase> cases = {
      {"malformed soul",
       {{"Levels/Baker.json", "{\"characterName\": \"Baker\", "}},
       "Levels/Baker",
       "",
       "is not valid JSON"},
      {"question of the wrong type",
       {{"Levels/Baker.json",
         R"({"characterName": "Baker", "maxAnswerPoint": 10,
             "animationPath": "Animations/Baker/Refs", "animationSkeleton":
             "Animations/Baker/Skeleton", "questions": [{"questionText": "a"},
             {"questionText": 7}]})"}},
       "Levels/Baker",
       "",
       "questions[1].questionText: expected a string"},
      {"soul without questions",
       {{"Levels/Baker.json",
         R"({"characterName": "Baker", "maxAnswerPoint": 10,
             "animationPath": "Animations/Baker/Refs",
             "animationSkeleton": "Animations/Baker/Skeleton", "questions": []})"}},
       "Levels/Baker",
       "soul \"Baker\"",
       "has no questions"},
      {"soul without its skeleton",
       {{"Animations/Baker/Skeleton.json", ""}},
       "Levels/Baker",
       "animationSkeleton",
       "names no skeleton data file"},
      {"two files of one soul",
       {{"Levels/Zed.json", R"({"characterName": "Baker", "questions": [{"questionText": "x"}]})"}},
       "Levels/Zed",
       "characterName \"Baker\"",
       "is already the soul of \"Levels/Baker\""},
      {"entry naming no soul",
       {{"LevelOrder/LevelOrder.json", R"({"levels": ["Baker", "Bakr"]})"}},
       "LevelOrder/LevelOrder",
       "entry 1 \"Bakr\"",
       "no main level named \"Bakr\" in \"Levels/\""},
      {"mini-level key beyond its folder",
       {{"LevelOrder/LevelOrder.json", R"({"levels": ["VS_2"]})"}},
       "LevelOrder/LevelOrder",
       "entry 0 \"VS_2\"",
       "no CharacterVS record \"VS_2\" in \"MiniLevels/CharacterVS/\""},
      {"versus with two bouts",
       {{"MiniLevels/CharacterVS/b_second.json",
         R"({"characerProp": [{"characterOneName": "A"}, {"characterOneName": "B"}]})"}},
       "MiniLevels/CharacterVS/b_second",
       "VS_1",
       "a versus level needs at least 3"},
      {"quick judge beyond its eight slots",
       {{"MiniLevels/QuickJudge/q.json",
         R"({"characters": [{}, {}, {}, {}, {}, {}, {}, {}, {}], "question": "?"})"}},
       "MiniLevels/QuickJudge/q",
       "Multi_0",
       "a quick judge holds 1 to 8"},
      {"soul without its animation folder",
       {{"Animations/Baker/Refs", ""}},
       "Levels/Baker",
       "animationPath",
       "names no animation folder"},
      {"mini level of the wrong shape",
       {{"MiniLevels/SoulBond/s.json", "[1, 2]"}},
       "MiniLevels/SoulBond/s",
       "Soul_0",
       "expected an object, found array"},
      {"empty order",
       {{"LevelOrder/LevelOrder.json", R"({"levels": []})"}},
       "LevelOrder/LevelOrder",
       "levels",
       "is empty"},
      {"missing order",
       {{"LevelOrder/LevelOrder.json", ""}},
       "LevelOrder/LevelOrder",
       "",
       "the resource is missing"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture and a complete healthy set for each case, so that the damage under test is the
    // case's own.
    LevelDataFixture damaged;
    damaged.WriteSoul("Baker");
    damaged.Write("MiniLevels/CharacterVS/a_first.json", kVersus);
    damaged.Write("MiniLevels/CharacterVS/b_second.json", kVersus);
    damaged.Write("MiniLevels/SoulBond/s.json", R"({"characterNames": ["Baker"]})");
    damaged.WriteOrder({"Baker", "VS_1"});
    // Applied after the healthy files, so a write replaces the good text and a removal has
    // something to remove.
    for (const auto& [path, text] : c.writes) {
      if (text.empty())
        damaged.Remove(path);
      else
        damaged.Write(path, text);
    }
    engine::LogCapture log;
    LevelManager* manager = damaged.CreateLevelManager();
    ASSERT_NE(manager, nullptr);
    // Points into the list that Faults gives, so that list has to outlive the loop.
    const LevelDataFault* found = nullptr;
    std::string all;
    // The search covers the whole list because one damage can give more than one fault: a rejected
    // record also leaves its order entry unresolved. The collected text shows them all if the
    // match fails.
    for (const LevelDataFault& f : manager->Faults()) {
      all += f.Describe() + "\n";
      if (f.file == c.file && f.entry == c.entry && f.problem.find(c.problem) != std::string::npos)
        found = &f;
    }
    ASSERT_NE(found, nullptr) << all;
    // A fault is not just kept in the list but also logged as an error, with this prefix before
    // its description.
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Level data: " + found->Describe()));
  }
}

TEST_F(LevelManagerFixtureTest, AFaultySoulIsLeftOutAndItsEntrySaysWhy) {
  // Everything but maxAnswerPoint is valid here, so the soul has a single fault and the exact list
  // below stays short.
  data.Write("Levels/Knight.json", R"({"characterName": "Knight", "maxAnswerPoint": 0,
      "animationPath": "Animations/Knight/Refs", "animationSkeleton": "Animations/Knight/Skeleton",
      "questions": [{"questionText": "x"}]})");
  LevelManager* manager = data.CreateLevelManager();
  EXPECT_EQ(manager->TryGetLevel("Knight"), nullptr);
  // The entry's suffix is dropped and Knight is looked up, but a soul with a fault is not among
  // the loaded levels.
  EXPECT_FALSE(manager->Resolves("KnightSpecial"));
  EXPECT_EQ(manager->characterName, std::vector<std::string>{"Baker"});
  std::vector<std::string> lines;
  for (const LevelDataFault& f : manager->Faults()) lines.push_back(f.Describe());
  // An exact comparison, so one more fault or another order fails. The soul's fault comes before
  // the order's, and the entry's wording tells a rejected soul from a name that no file has.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "\"Levels/Knight\": maxAnswerPoint: is 0; an answer counts only with at "
                       "least 1 point",
                       "\"LevelOrder/LevelOrder\": entry 4 \"KnightSpecial\": the main level "
                       "\"Knight\" has faults and cannot start"}));
}

TEST(LevelRecordFileTest, ADamagedSingleFileIsNamedWithItsKeyAndGivesNoRecord) {
  LevelDataFixture data;
  // The second hell id is a number, so the error names hell[1].id, counted from zero.
  data.Write("AdjustEventList/AndroidAdjustEvents.json",
             R"({"levelComplete": [{"id": "a"}], "hell": [{"id": "b"}, {"id": 2}]})");
  // An object where a list is expected; the type of slots is reported before anything inside it.
  data.Write("CollectionOrder/CollectionOrder.json", R"({"slots": {"price": 0}})");
  engine::LogCapture log;
  EXPECT_FALSE(EventIDList::Load());
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error,
                           "AdjustEventList/AndroidAdjustEvents: hell[1].id: expected a string"));
  EXPECT_FALSE(Collection::LoadDefault());
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error,
                           "CollectionOrder/CollectionOrder: slots: expected an array"));
  // No file was written for this one, which covers the missing resource: the loader returns an
  // empty optional and logs the path.
  EXPECT_FALSE(MiniLevelStartOrder::LoadDefault());
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error,
                           "LevelOrder/MiniLevelPercentage: the resource is missing"));
}

}  // namespace
