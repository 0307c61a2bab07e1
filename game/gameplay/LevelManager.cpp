/*
 * Loads the level content, checks it and answers lookups by order entry. Awake runs LoadAll, which
 * reads mini levels, main levels and the order, and then validates the order against the records.
 * Problems met while reading collect in loadFaults_; Validate copies them to faults_ and adds
 * those of the order. Lookups strip "Special" from the entry before they search the maps, while
 * the order itself may be edited in memory as levels are played. Pointers handed out refer into
 * these containers, so a reload invalidates them.
 */
#include "game/gameplay/LevelManager.h"

#include <filesystem>
#include <set>

#include "engine/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "game/gameplay/DataReadError.h"

using engine::Preferences;
using engine::Resources;

namespace {

// Sets the order of loading and therefore of the logged faults; it has no part in deciding what
// kind an entry is.
constexpr std::array<LevelType, 6> kMiniLevelLoadOrder{
    LevelType::CharacterVS, LevelType::QuickJudge,  LevelType::ActionJudge,
    LevelType::Query,       LevelType::LieDetector, LevelType::SoulBond,
};

constexpr size_t kQuickJudgeSlots = 8;  // the quick-judge panel's character slots
constexpr size_t kVersusBouts = 3;      // a versus level ends after three decided bouts

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Every record of one kind's folder under kind part + file index; a faulty file keeps its index.
template <class Record>
void LoadKind(LevelType type, std::map<std::string, Record>& into,
              std::map<std::string, std::string>& files,
              const std::function<void(std::string, std::string, std::string)>& fault) {
  // Needed for a reload: emplace leaves an existing key untouched, so without the clear old
  // records would survive.
  into.clear();
  std::string_view folder = LevelManager::MiniLevelFolder(type);
  std::vector<engine::TextAsset> texts = Resources::LoadAllTexts(folder);
  for (size_t i = 0; i < texts.size(); ++i) {
    // The number counts files in the folder, not records parsed. If the second of three versus
    // files is faulty, the keys are "VS_0" and "VS_2", and order entries keep pointing at the same
    // files.
    std::string key = std::string(LevelDispatch::KindPart(type)) + std::to_string(i);
    // Stored before parsing, so that the later checks in LoadMiniLevels can name the file behind a
    // key.
    files[key] = texts[i].path;
    try {
      into.emplace(key, level_json::ParseRecord<Record>(texts[i].text));
    } catch (const DataReadError& e) {
      fault(texts[i].path, key, e.what());
    }
  }
}

bool ResourceFileExists(const std::string& path) {
  return !path.empty() && Resources::ResolveFile(path).has_value();
}

bool ResourceFolderExists(const std::string& path) {
  // The path is tested before it is joined, because joining an absolute path with the / operator
  // would drop the data folder altogether.
  if (path.empty() || !Resources::IsSafeRelativePath(path)) return false;
  std::error_code error;
  // The overload with an error code does not throw; a folder that is missing or cannot be examined
  // simply counts as absent.
  return std::filesystem::is_directory(std::filesystem::path(Resources::DataPath()) / path, error);
}

}  // namespace

std::string_view LevelManager::MiniLevelFolder(LevelType type) {
  switch (type) {
    case LevelType::CharacterVS:
      return "MiniLevels/CharacterVS/";
    case LevelType::QuickJudge:
      return "MiniLevels/QuickJudge/";
    case LevelType::ActionJudge:
      return "MiniLevels/ActionJudge/VoteToHell/";
    case LevelType::Query:
      return "MiniLevels/Query/";
    case LevelType::LieDetector:
      return "MiniLevels/LieDetector/";
    case LevelType::SoulBond:
      return "MiniLevels/SoulBond/";
    default:
      return {};
  }
}

// Instance is set before loading starts, so code that reaches the manager through it during the
// load already finds this one.
void LevelManager::Awake() {
  Instance = this;
  LoadAll();
}

void LevelManager::OnDestroy() {
  // Clears the handle only while it still refers to this component; if another manager has woken
  // since, its registration stays.
  if (Instance.Get() == this) Instance.Reset();
}

// Every fault met while reading goes through here. LoadMainLevels relies on each call adding
// exactly one element to loadFaults_, since it compares sizes to tell whether a file was faulty.
void LevelManager::AddFault(std::string file, std::string entry, std::string problem) {
  LevelDataFault fault{std::move(file), std::move(entry), std::move(problem)};
  // Logged before the move below, which may leave the fault's strings empty.
  engine::Log::Error("Level data: " + fault.Describe());
  loadFaults_.push_back(std::move(fault));
}

void LevelManager::LoadLevelOrder() {
  const std::string file(kLevelOrderPath);
  std::optional<engine::TextAsset> text = Resources::LoadText(kLevelOrderPath);
  if (!text) {
    AddFault(file, "", "the resource is missing");
  } else {
    try {
      // The assignment happens only after parsing has returned, so a throw leaves levelOrder
      // untouched.
      levelOrder = level_json::ParseRecord<LevelOrder>(text->text);
    } catch (const DataReadError& e) {
      AddFault(file, "", e.what());
    }
  }
  // Runs after a failed read too, and then reports the length of the order that was kept.
  engine::Log::Plain("Level Length is  =  " + std::to_string(levelOrder.levels.size()));
}

void LevelManager::LoadMiniLevels() {
  auto fault = [this](std::string file, std::string entry, std::string problem) {
    AddFault(std::move(file), std::move(entry), std::move(problem));
  };
  MiniLevelsProperties& p = miniLevelProperties;
  // One map serves all six kinds, because every key begins with the part of its kind and so cannot
  // collide with a key of another kind.
  std::map<std::string, std::string> files;  // mini-level key -> resource path
  for (LevelType type : kMiniLevelLoadOrder) {
    switch (type) {
      case LevelType::CharacterVS:
        LoadKind(type, p.characterVSLevels, files, fault);
        p.characterVSLevelLock = Preferences::GetInt("CharacterVSLock");
        p.characterVSlevelNumber = Preferences::GetInt("CharacterVSLevelNumber");
        break;
      case LevelType::QuickJudge:
        LoadKind(type, p.quickJudgeLevels, files, fault);
        p.quickJudgeLevelLock = Preferences::GetInt("QuickJudgeLock");
        p.quickJudgelevelNumber = Preferences::GetInt("QuickJudgeLevelNumber");
        break;
      case LevelType::ActionJudge:
        LoadKind(type, p.actionJudgeLevels, files, fault);
        p.actionJudgeLevelLock = Preferences::GetInt("ActionJudgeLock");
        p.actionJudgelevelNumber = Preferences::GetInt("ActionJudgeLevelNumber");
        break;
      case LevelType::Query:
        LoadKind(type, p.queryLevels, files, fault);
        p.queryLevelLock = Preferences::GetInt("QueryLock");
        p.queryLevelNumber = Preferences::GetInt("QueryLevelNumber");
        break;
      case LevelType::LieDetector:
        LoadKind(type, p.lieDetectorLevels, files, fault);
        p.lieLevelLock = Preferences::GetInt("LieLock");
        break;
      case LevelType::SoulBond:
        LoadKind(type, p.soulBondLevels, files, fault);
        p.soulBondLevelLock = Preferences::GetInt("SoulLock");
        break;
      default:
        break;
    }
  }
  // Records that a level of their kind could not play through.
  for (const auto& [key, record] : p.characterVSLevels)
    if (record.characerProp.size() < kVersusBouts)
      AddFault(files[key], key,
               "has " + std::to_string(record.characerProp.size()) +
                   " pairs in characerProp; a versus level needs at least 3");
  // Zero characters or nine are reported, one to eight pass. The upper bound is the number of
  // character slots in the panel.
  for (const auto& [key, record] : p.quickJudgeLevels)
    if (record.characters.empty() || record.characters.size() > kQuickJudgeSlots)
      AddFault(files[key], key,
               "has " + std::to_string(record.characters.size()) +
                   " characters; a quick judge holds 1 to 8");
}

// Reads each soul file into a local Level and checks it, and only a file without faults reaches
// mainLevels, questions and characterName, so those three stay in step. A faulty soul's name goes
// into faultyLevels_ instead, which lets Validate tell a broken level from an unknown one.
void LevelManager::LoadMainLevels() {
  mainLevels.clear();
  questions.clear();
  characterName.clear();
  faultyLevels_.clear();
  // Maps each soul name to the file that claimed it first, for the duplicate check and its
  // message.
  std::map<std::string, std::string> fileOfName;
  for (const engine::TextAsset& text : Resources::LoadAllTexts(kMainLevelsFolder)) {
    Level level;
    try {
      level = level_json::ParseRecord<Level>(text.text);
    } catch (const DataReadError& e) {
      AddFault(text.path, "", e.what());
      continue;
    }
    const std::string& name = level.characterName;
    if (name.empty()) {
      AddFault(text.path, "", "has no characterName");
      continue;
    }
    if (auto it = fileOfName.find(name); it != fileOfName.end()) {
      AddFault(text.path, "characterName " + Quoted(name),
               "is already the soul of " + Quoted(it->second) + "; this file is left out");
      continue;
    }
    // The name is claimed before the content checks, so a second file with the same name is
    // refused even when the first turns out faulty.
    fileOfName.emplace(name, text.path);
    // The checks below do not stop at the first problem; each adds its own fault, and one
    // comparison with this size at the end decides whether the file is left out.
    size_t before = loadFaults_.size();
    const std::string soul = "soul " + Quoted(name);
    if (level.questions.empty()) AddFault(text.path, soul, "has no questions");
    for (size_t k = 0; k < level.questions.size(); ++k)
      if (level.questions[k].questionText.empty())
        AddFault(text.path, "questions[" + std::to_string(k) + "]", "has no questionText");
    if (level.maxAnswerPoint < 1)
      AddFault(text.path, "maxAnswerPoint",
               "is " + std::to_string(level.maxAnswerPoint) +
                   "; an answer counts only with at least 1 point");
    if (!ResourceFileExists(level.animationSkeleton))
      AddFault(text.path, "animationSkeleton",
               "names no skeleton data file: " + Quoted(level.animationSkeleton));
    if (!ResourceFolderExists(level.animationPath))
      AddFault(text.path, "animationPath",
               "names no animation folder: " + Quoted(level.animationPath));
    if (loadFaults_.size() != before) {
      faultyLevels_.insert(name);
      continue;
    }
    // The stored preferences win over any value the file held. Without a stored verdict,
    // heavenHell becomes -1.
    level.sloted = Preferences::HasKey("Sloted" + name);
    level.heavenHell = Preferences::GetInt("HeavenOrHell" + name, -1);
    // The questions and the name are copied before the record is moved into the map, since the
    // move may empty level, and name is a reference into it.
    questions.insert(questions.end(), level.questions.begin(), level.questions.end());
    characterName.push_back(name);
    mainLevels.emplace(name, std::move(level));
  }
}

// Validate must come last: it compares the order with the records and with faultyLevels_. The list
// of read faults is cleared here and not in the single loads, so running one of those alone adds
// to the faults already held.
void LevelManager::LoadAll() {
  loadFaults_.clear();
  LoadMiniLevels();
  LoadMainLevels();
  LoadLevelOrder();
  Validate();
}

const std::vector<LevelDataFault>& LevelManager::Validate() {
  // Starting from a copy makes repeated calls harmless to the list: the order's faults from an
  // earlier call are dropped and found anew, while the read faults stay.
  faults_ = loadFaults_;
  const std::string file(kLevelOrderPath);
  auto fault = [&](std::string entry, std::string problem) {
    LevelDataFault f{file, std::move(entry), std::move(problem)};
    engine::Log::Error("Level data: " + f.Describe());
    faults_.push_back(std::move(f));
  };
  if (levelOrder.levels.empty()) fault("levels", "is empty; the game needs at least one level");
  for (size_t i = 0; i < levelOrder.levels.size(); ++i) {
    const std::string& entry = levelOrder.levels[i];
    std::string where = "entry " + std::to_string(i) + " " + Quoted(entry);
    LevelDispatch::GameStartDecision start = LevelDispatch::AtGameStart(entry);
    // An entry can be dispatched at game start or after a level, and the two table orders may
    // disagree, so both kinds are checked. "Multi_Lie_0" is looked up as LieDetector and as
    // QuickJudge, and each failed lookup gives its own fault.
    std::optional<LevelType> after = LevelDispatch::MiniLevelAfterLevel(start.entry);
    for (std::optional<LevelType> kind : {std::optional<LevelType>(start.type), after}) {
      // The after-level test finds no kind for a plain main level, which the first pass has
      // already checked.
      if (!kind) continue;
      if (*kind == LevelType::Main) {
        // Tested first because a faulty soul is absent from mainLevels too and would otherwise be
        // reported as unknown.
        if (faultyLevels_.count(start.entry))
          fault(where, "the main level " + Quoted(start.entry) + " has faults and cannot start");
        else if (!mainLevels.count(start.entry))
          fault(where,
                "no main level named " + Quoted(start.entry) + " in " + Quoted(kMainLevelsFolder));
      } else if (!ResolvesAs(*kind, start.entry)) {
        fault(where, "no " + std::string(LevelTypeName(*kind)) + " record " + Quoted(start.entry) +
                         " in " + Quoted(MiniLevelFolder(*kind)));
      }
      // When both tests agree, a second pass would only repeat the same fault.
      if (after == start.type) break;
    }
  }
  return faults_;
}

// Compares the key exactly as given, without stripping "Special". Kinds that have no record map,
// such as SpecialLevel, do not resolve.
bool LevelManager::ResolvesAs(LevelType type, const std::string& key) const {
  const MiniLevelsProperties& p = miniLevelProperties;
  switch (type) {
    case LevelType::Main:
      return mainLevels.count(key) > 0;
    case LevelType::CharacterVS:
      return p.characterVSLevels.count(key) > 0;
    case LevelType::QuickJudge:
      return p.quickJudgeLevels.count(key) > 0;
    case LevelType::ActionJudge:
      return p.actionJudgeLevels.count(key) > 0;
    case LevelType::Query:
      return p.queryLevels.count(key) > 0;
    case LevelType::LieDetector:
      return p.lieDetectorLevels.count(key) > 0;
    case LevelType::SoulBond:
      return p.soulBondLevels.count(key) > 0;
    default:
      return false;
  }
}

bool LevelManager::Resolves(std::string_view entry) const {
  LevelDispatch::GameStartDecision start = LevelDispatch::AtGameStart(entry);
  return ResolvesAs(start.type, start.entry);
}

const std::string* LevelManager::EntryAt(long long levelNumber) const {
  // EntryIndex divides by the length, so an empty order has to be caught before the call. The
  // returned pointer refers into the order: edits by RemoveSpecialAt show through it, and a reload
  // may leave it dangling.
  if (levelOrder.levels.empty()) return nullptr;
  return &levelOrder.levels[LevelDispatch::EntryIndex(levelNumber, levelOrder.levels.size())];
}

namespace {
// The map's constness carries over to the result, so TryGetLevel gets a pointer to const and the
// mini-level getters a mutable one. "SpecialBaker" and "Baker" find the same record.
template <class Map>
auto* Find(Map& map, std::string_view entry) {
  auto it = map.find(LevelDispatch::RemoveSpecial(entry));
  return it == map.end() ? nullptr : &it->second;
}
}  // namespace

const Level* LevelManager::TryGetLevel(std::string_view entry) const {
  return Find(mainLevels, entry);
}
CharacterVSMiniLevel* LevelManager::TryGetCharacterVS(std::string_view entry) {
  return Find(miniLevelProperties.characterVSLevels, entry);
}
QuickJudge* LevelManager::TryGetQuickJudge(std::string_view entry) {
  return Find(miniLevelProperties.quickJudgeLevels, entry);
}
ActionJudge* LevelManager::TryGetActionJudge(std::string_view entry) {
  return Find(miniLevelProperties.actionJudgeLevels, entry);
}
Query* LevelManager::TryGetQuery(std::string_view entry) {
  return Find(miniLevelProperties.queryLevels, entry);
}
LieDetector* LevelManager::TryGetLieDetector(std::string_view entry) {
  return Find(miniLevelProperties.lieDetectorLevels, entry);
}
SoulBond* LevelManager::TryGetSoulBond(std::string_view entry) {
  return Find(miniLevelProperties.soulBondLevels, entry);
}

LevelType LevelManager::DispatchAtGameStart(long long levelNumber) {
  if (levelOrder.levels.empty()) return LevelType::Main;
  // Held by reference so that the assignment below changes the order itself. Later reads of this
  // entry then see the name that is being played.
  std::string& entry =
      levelOrder.levels[LevelDispatch::EntryIndex(levelNumber, levelOrder.levels.size())];
  LevelDispatch::GameStartDecision decision = LevelDispatch::AtGameStart(entry);
  if (decision.removedSpecial) entry = decision.entry;
  return decision.type;
}

// An empty order counts as Main, the same answer DispatchAtGameStart gives.
LevelType LevelManager::KindAfterLevel(long long levelNumber) const {
  const std::string* entry = EntryAt(levelNumber);
  return entry ? LevelDispatch::AfterLevel(*entry) : LevelType::Main;
}

// The edit lasts until LoadLevelOrder reads the resource again. An entry without "Special" is left
// with the same text, so repeated calls do no harm.
void LevelManager::RemoveSpecialAt(long long levelNumber) {
  if (levelOrder.levels.empty()) return;
  std::string& entry =
      levelOrder.levels[LevelDispatch::EntryIndex(levelNumber, levelOrder.levels.size())];
  entry = LevelDispatch::RemoveSpecial(entry);
}

void LevelManager::DebugCrossPromoScreen() {
  // A static method has no component of its own, so it goes through Instance; the manager and the
  // screen may each be gone, and then nothing happens.
  LevelManager* manager = Instance.Get();
  if (!manager) return;
  if (engine::GameObject* screen = manager->crossPromoController.Get()) screen->SetActive(true);
}
