// The records that the game's JSON remote settings carry (field names are the JSON keys; a key
// missing from the JSON leaves the field at its zero value). Plain values.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/gameplay/MiniLevelStartOrder.h"

struct PromoRow {
  int Level = 0;
  int GameIndex = 0;
};
struct PromoImages {
  std::string Name;
};
struct OtherGame {
  std::string Name, Link, AndroidLink, Impression, AndroidImpression;
  std::vector<PromoImages> LargeImages, MediumImages, SmallImages;
};
// IncludedGamesCount and DefaultGameIndex are read as they come and are not matched against the
// size of Games, so check the range before using either as an index.
struct CrossPromo {
  int IncludedGamesCount = 0;
  int DefaultGameIndex = 0;
  std::vector<PromoRow> Row;
  std::vector<OtherGame> Games;
};

// MiniLevelData and MiniLevelStartOrder are the level data's records; these read and write them
// as the remote setting's JSON.
void to_json(nlohmann::json& json, const MiniLevelData& record);
// The JSON library finds these overloads by argument-dependent lookup, so they must stay in the
// same namespace as the records.
void from_json(const nlohmann::json& json, MiniLevelData& record);
void to_json(nlohmann::json& json, const MiniLevelStartOrder& record);
void from_json(const nlohmann::json& json, MiniLevelStartOrder& record);

// Reading does not check hellHeaven against the two words; any other text, or the empty default,
// arrives unchanged.
struct CollectionOpenOrder {
  int levelNumber = 0;
  std::string hellHeaven;  // "Hell" or "Heaven"
  bool done = false;
};
// FirebaseRemoteConfig has a field with this same name and therefore spells the type with a
// leading "::"; the same goes for Categories, AngelShopItemData and TutorialLevel.
struct OpenCollection {
  bool enabled = false;
  std::vector<CollectionOpenOrder> order;
};

struct DailyTask {
  std::string type;
  int progress = 0;
  int goal = 0;
};
// An entry without "tasks" reads as an empty list, so readers must allow for a category with
// nothing in it.
struct DailyTaskCategory {
  int category = 0;
  std::vector<DailyTask> tasks;
  int reward = 0;
};
struct Categories {
  std::vector<DailyTaskCategory> categories;
};

struct AngelShopCategories {
  std::string categoryName;
  std::vector<std::string> items;
};
struct AngelShopItemData {
  std::vector<AngelShopCategories> categories;
};

struct TutorialLevel {
  int levelNumber = 0;
};

struct RemoteNotification {
  int id = 0;
  std::string title;
  std::string body;
};
// Inherits id, title and body, but the JSON macro does not follow the base by itself, so its line
// below names those three again. A field added to RemoteNotification has to be added there too.
struct RemoteDayOfWeekNotification : RemoteNotification {
  int dayOfWeek = 0;
};
struct RemoteSampleNotifications {
  RemoteNotification NotificationA, NotificationB, NotificationC, NotificationD;
  RemoteDayOfWeekNotification NotificationE;
};

// A field is read and written only if its macro line lists it, so a new field needs an entry here
// as well. A missing key takes the value of a default-constructed record, not what the target held
// before: {"goal": 3} read into a DailyTask gives an empty type, progress 0 and goal 3. A key of
// the wrong kind, such as text for a number, throws. Element types come before the records that
// hold them, so their conversions are already declared when the outer ones need them.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PromoRow, Level, GameIndex)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PromoImages, Name)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(OtherGame, Name, Link, AndroidLink, Impression,
                                                AndroidImpression, LargeImages, MediumImages,
                                                SmallImages)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CrossPromo, IncludedGamesCount, DefaultGameIndex,
                                                Row, Games)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CollectionOpenOrder, levelNumber, hellHeaven, done)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(OpenCollection, enabled, order)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DailyTask, type, progress, goal)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DailyTaskCategory, category, tasks, reward)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Categories, categories)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AngelShopCategories, categoryName, items)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AngelShopItemData, categories)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TutorialLevel, levelNumber)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RemoteNotification, id, title, body)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RemoteDayOfWeekNotification, id, title, body,
                                                dayOfWeek)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RemoteSampleNotifications, NotificationA,
                                                NotificationB, NotificationC, NotificationD,
                                                NotificationE)
