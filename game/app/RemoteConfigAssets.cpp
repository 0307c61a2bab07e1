/*
 * Holds the built-in values of two sets of remote-settable options. Each constructor first
 * registers its fields in remoteFields_ under their keys, then calls Init, which fills them with
 * the defaults. The first set uses plain values; the second parses most of its defaults from the
 * JSON texts at the top. Those texts are thus code as well as data: each must stay valid JSON and
 * fit the type it is parsed into.
 */
#include "game/app/RemoteConfigAssets.h"

namespace {

// GameIndex and DefaultGameIndex count from 0 into Games: the row for level 20 has index 2, the
// last of the three entries. Reordering or removing a game therefore means checking the rows as
// well.
const char* kCrossPromoGames = R"({
  "IncludedGamesCount": 2, "DefaultGameIndex": 0,
  "Row": [{"Level": 10, "GameIndex": 0}, {"Level": 20, "GameIndex": 2}, {"Level": 30, "GameIndex": 0},
          {"Level": 40, "GameIndex": 0}, {"Level": 50, "GameIndex": 0}],
  "Games": [
    {"Name": "Tolvenar 2",
     "Link": "https://promo.velmora.example/store/tolvenar2",
     "AndroidLink": "https://promo.velmora.example/store/android/tolvenar2",
     "Impression": "https://promo.velmora.example/impression/tolvenar2",
     "AndroidImpression": "https://promo.velmora.example/impression/android/tolvenar2",
     "MediumImages": [{"Name": "Tolv2_Medium_01.png"}, {"Name": "Tolv2_Medium_02.png"}, {"Name": "Tolv2_Medium_03.png"}],
     "SmallImages": [{"Name": "Tolv2_Small_01.png"}, {"Name": "Tolv2_Small_02.png"}, {"Name": "Tolv2_Small_03.png"}]},
    {"Name": "Kestrelle",
     "Link": "https://promo.velmora.example/store/kestrelle",
     "AndroidLink": "https://promo.velmora.example/store/android/kestrelle",
     "Impression": "https://promo.velmora.example/impression/kestrelle",
     "AndroidImpression": "https://promo.velmora.example/impression/android/kestrelle",
     "MediumImages": [{"Name": "Kestrl_Medium_01.png"}, {"Name": "Kestrl_Medium_02.png"}, {"Name": "Kestrl_Medium_03.png"}],
     "SmallImages": [{"Name": "Kestrl_Small_01.png"}, {"Name": "Kestrl_Small_02.png"}, {"Name": "Kestrl_Small_03.png"}]},
    {"Name": "Tolvenar Classic",
     "Link": "https://promo.velmora.example/store/tolvenar",
     "AndroidLink": "https://promo.velmora.example/store/android/tolvenar",
     "Impression": "https://promo.velmora.example/impression/tolvenar",
     "AndroidImpression": "https://promo.velmora.example/impression/android/tolvenar",
     "MediumImages": [{"Name": "Tolv1_Medium_01.png"}, {"Name": "Tolv1_Medium_02.png"}, {"Name": "Tolv1_Medium_03.png"}],
     "SmallImages": [{"Name": "Tolv1_Small_01.png"}, {"Name": "Tolv1_Small_02.png"}, {"Name": "Tolv1_Small_03.png"}]}
  ]})";

// The entries stand in rising order of startLevelNumber, from 4 to 29; keep that order when adding
// one.
const char* kMiniLevelProgress = R"({"miniLevelStartOrder": [
  {"levelName": "VS", "startLevelNumber": 4}, {"levelName": "Multi", "startLevelNumber": 8},
  {"levelName": "Soul", "startLevelNumber": 12}, {"levelName": "Lie", "startLevelNumber": 22},
  {"levelName": "Confession", "startLevelNumber": 24}, {"levelName": "WhichOne", "startLevelNumber": 29}]})";

// The entries rise by level and alternate between Heaven and Hell. Each starts with done false, so
// a fresh default has no entry marked as done.
const char* kOpenCollection = R"({"enabled": true, "order": [
  {"levelNumber": 5, "hellHeaven": "Heaven", "done": false},
  {"levelNumber": 11, "hellHeaven": "Hell", "done": false},
  {"levelNumber": 15, "hellHeaven": "Heaven", "done": false},
  {"levelNumber": 21, "hellHeaven": "Hell", "done": false}]})";

// Three categories with rewards of 100, 250 and 500. Each task starts at progress 0, and a type
// that recurs has a higher goal in the later category: HellSpot goes 1, 4, 5 and PlayLevel 5, 10,
// 20. The third category drops SendHell, SendHeaven and Claim and adds two types of its own.
const char* kDailyTask = R"({"categories": [
  {"category": 1, "reward": 100, "tasks": [
    {"type": "SendHell", "progress": 0, "goal": 3}, {"type": "SendHeaven", "progress": 0, "goal": 3},
    {"type": "HellSpot", "progress": 0, "goal": 1}, {"type": "HeavenSpot", "progress": 0, "goal": 1},
    {"type": "PlayLevel", "progress": 0, "goal": 5}, {"type": "PlaySpecialLevel", "progress": 0, "goal": 1},
    {"type": "Claim", "progress": 0, "goal": 1}]},
  {"category": 2, "reward": 250, "tasks": [
    {"type": "SendHell", "progress": 0, "goal": 5}, {"type": "SendHeaven", "progress": 0, "goal": 5},
    {"type": "HellSpot", "progress": 0, "goal": 4}, {"type": "HeavenSpot", "progress": 0, "goal": 4},
    {"type": "PlayLevel", "progress": 0, "goal": 10}, {"type": "PlaySpecialLevel", "progress": 0, "goal": 2},
    {"type": "Claim", "progress": 0, "goal": 2}]},
  {"category": 3, "reward": 500, "tasks": [
    {"type": "HellSpot", "progress": 0, "goal": 5}, {"type": "HeavenSpot", "progress": 0, "goal": 5},
    {"type": "PlayLevel", "progress": 0, "goal": 20}, {"type": "PlaySpecialLevel", "progress": 0, "goal": 3},
    {"type": "Angel", "progress": 0, "goal": 1}, {"type": "Chicken", "progress": 0, "goal": 1}]}]})";

// The groups are not of equal size: ten items, ten items and six. Code that walks them should use
// each array's own length.
const char* kShopData = R"({"categories": [
  {"categoryName": "Common", "items": ["Brassquill", "Lumbrisk", "Glossmere", "Trillby", "Sorvane",
                                        "Neonveil", "Quillon", "Velvra", "Pellumo", "Zarquin"]},
  {"categoryName": "Rare", "items": ["Emberwisp", "Frostquill", "Gildmoth", "Halcyra", "Ivoryn",
                                      "Jadewing", "Korrin", "Lunaveil", "Mistrale", "Nimbra"]},
  {"categoryName": "Legendary", "items": ["Anubis", "Azrail", "MexicanDeath", "Pumpkin", "Shiva",
                                           "Unicorn"]}]})";

// An object with a single field, not a bare number, because it is parsed into a struct like the
// other texts.
const char* kTutorialLevel = R"({"levelNumber": 3})";

// The bodies carry a backslash and an n (not a line break), as the notification texts do.
const char* kNotificationLocalization = R"({"name": "SampleNotifications", "hideFlags": 0,
  "NotificationA": {"id": 1, "title": "🔥Fire is Burning! 🔥",
                    "body": "Hell awaits the sinners. 😈 \\n Tap to judge!"},
  "NotificationB": {"id": 2, "title": "Soul Judge needs you! 😇",
                    "body": "Hundreds of souls are waiting for your decision. \\n Tap to bring them justice! 😇"},
  "NotificationC": {"id": 3, "title": "🚨Doors are open!🚨",
                    "body": "Another soul passed away.\\n Tap to decide fate! 😇"},
  "NotificationD": {"id": 4, "title": "What a Mess! ",
                    "body": "Angels are looking for you! \\n Come back to serve justice! "},
  "NotificationE": {"id": 5, "dayOfWeek": 1, "title": "Lucifer is winning the elections! 👹 👺",
                    "body": "Come back before it is too late! \\n Tap to play now! "}})";

// Builds a new T from the text on each call. Malformed JSON makes nlohmann's parse throw, and a
// value of the wrong kind makes the conversion throw. Nothing here catches that, so a bad default
// stops the construction of the settings object.
template <class T>
T Parse(const char* text) {
  return nlohmann::json::parse(text).get<T>();
}

}  // namespace

// In each entry the second string is the member's name, while the first is a key of its own that
// may differ: "audiomobEnabledFinal" goes with AudiomobEnabled. Renaming a member is therefore no
// reason to change its key.
AdmostRemoteConfig::AdmostRemoteConfig() {
  remoteFields_
      .Add("audioAdsShowLevelIndexes", "AudioAdsShowLevelIndexes", AudioAdsShowLevelIndexes)
      .Add("audiomobEnabledFinal", "AudiomobEnabled", AudiomobEnabled)
      .Add("heavenHellRemoved", "HeavenHellRemoved", HeavenHellRemoved)
      .Add("heavenHellFirstOrderEnabled", "HeavenHellFirstOrderEnabled",
           HeavenHellFirstOrderEnabled)
      .Add("reignsEnabled", "ReignsEnabled", ReignsEnabled)
      .Add("reignsMaxFill", "ReignsMaxFill", ReignsMaxFill)
      .Add("reignsFirstLevel ", "ReignsFirstLevel", ReignsFirstLevel)
      .Add("odeeoEnabled", "OdeeoEnabled", OdeeoEnabled)
      .Add("odeeoShowLevelIndexes", "OdeeoShowLevelIndexes", OdeeoShowLevelIndexes);
  // Called from a constructor, this runs the Init of this class, even if a further derived class
  // has its own.
  Init();
}

// Assigns each of the registered fields, so calling it again puts the defaults back over whatever
// they held. A new field needs both an entry in the constructor and a line here. The level indexes
// are one comma-separated string, not a list, so code that reads them has to split it.
void AdmostRemoteConfig::Init() {
  AudioAdsShowLevelIndexes = "2,5";
  AudiomobEnabled = true;
  HeavenHellRemoved = false;
  HeavenHellFirstOrderEnabled = false;
  ReignsEnabled = false;
  ReignsMaxFill = 20;
  ReignsFirstLevel = 2;
  OdeeoEnabled = false;
  OdeeoShowLevelIndexes = "2,5";
}

// The one plain flag goes through Add, the structured fields through AddJson. Key and member
// differ in several entries: "DailyTask" fills Categories, "ShopData" fills AngelShopItemData and
// "MiniLevelProgress" fills MiniLevelData.
FirebaseRemoteConfig::FirebaseRemoteConfig() {
  remoteFields_.Add("CrossPromo_Enabled", "CrossPromo_Enabled", CrossPromo_Enabled)
      .AddJson("CrossPromo_Games", "CrossPromo_Games", CrossPromo_Games)
      .AddJson("MiniLevelProgress", "MiniLevelData", MiniLevelData)
      .AddJson("OpenCollection", "OpenCollection", OpenCollection)
      .AddJson("DailyTask", "Categories", Categories)
      .AddJson("ShopData", "AngelShopItemData", AngelShopItemData)
      .AddJson("TutorialLevel", "TutorialLevel", TutorialLevel)
      .AddJson("NotificationLocalization", "NotificationLocalization", NotificationLocalization);
  Init();
}

// Each default is parsed anew and replaces the whole member, so nothing from an earlier value is
// merged in. The lines do not depend on one another, but an exception in one leaves the members
// after it unassigned.
void FirebaseRemoteConfig::Init() {
  CrossPromo_Enabled = true;
  CrossPromo_Games = Parse<CrossPromo>(kCrossPromoGames);
  MiniLevelData = Parse<MiniLevelStartOrder>(kMiniLevelProgress);
  // The leading :: is needed because the member has the same name as its type; inside the class
  // the plain name would find the member. The same holds for the three lines below.
  OpenCollection = Parse<::OpenCollection>(kOpenCollection);
  Categories = Parse<::Categories>(kDailyTask);
  AngelShopItemData = Parse<::AngelShopItemData>(kShopData);
  TutorialLevel = Parse<::TutorialLevel>(kTutorialLevel);
  NotificationLocalization = Parse<RemoteSampleNotifications>(kNotificationLocalization);
}
