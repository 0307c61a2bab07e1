// A module's page in the in-game debug console: ModuleDebugger<TModuleDebugger, TModule,
// TModuleConfig>. Initialize() builds the page once, 5 s of real time later, and only when the
// console runs then: first the required rows (Enabled, Ready, State, FailureReason, the
// Initialize button when the asset has AutoInitialize off, InitializationDuration, all at the
// smallest priorities), then the page's own rows from InitializeOptionalParameters, which wait
// in a collapsed group behind "ExpandOptions". Every row's category is TModule's name.
//
//   class HoardlyDebugger : public ModuleDebugger<HoardlyDebugger, Hoardly, HoardlyConfig> {
//    protected:
//     void InitializeOptionalParameters() override {
//       AddOptionalView<int32_t>("Items", [] { return Module().Count(); }, {}, 10);
//       AddOptionalButton("Clear", [] { Module().Clear(); }, 11);
//     }
//   };
//
// Main thread. A page whose module has no settings asset still shows its rows ("Enabled"
// reads false and the Initialize button is offered).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/debug/DebugConsole.h"
#include "engine/routine/Routine.h"
#include "framework/core/InitializationResult.h"
#include "framework/utilities/MainThreadDispatcher.h"
#include "framework/utilities/TypeName.h"

namespace CorvellaGames::Kitsmith {

template <class TModuleDebugger, class TModule, class TModuleConfig>
class ModuleDebugger {
 public:
  static constexpr float BuildDelaySeconds = 5.0f;
  static constexpr int32_t FirstRequiredPriority = std::numeric_limits<int32_t>::min();

  static TModuleDebugger& Instance() {
    static TModuleDebugger* instance = new TModuleDebugger();  // thread-safe lazy; never deleted
    return *instance;
  }
  static TModule& Module() { return TModule::Instance(); }
  static TModuleConfig* ModuleConfig() { return TModule::Config(); }
  static const std::string& Category() { return Utilities::TypeName<TModule>(); }

  // Queues the 5-second wait and the build; a page already built is left as it is.
  void Initialize() {
    if (_initialized) return;
    Utilities::MainThreadDispatcher::Enqueue(BuildLater());
  }
  bool Initialized() const { return _initialized; }

  void ExpandOptions() {
    engine::debug::DebugConsole::AddOptionContainer(OptionalContainer);
    engine::debug::DebugConsole::RemoveOptionContainer(_addOptionalContainer.get());
  }
  void CollapseOptions() {
    engine::debug::DebugConsole::RemoveOptionContainer(OptionalContainer.get());
    engine::debug::DebugConsole::AddOptionContainer(_addOptionalContainer);
  }
  // Rebuilds the optional rows from the current state; the page ends collapsed.
  void RefreshOptionalContainer() {
    size_t n = OptionalContainer->Count();
    for (size_t i = 1; i < n; ++i) OptionalContainer->RemoveOptionAt(1);
    CollapseOptions();
    InitializeOptionalParameters();
  }

  // The group of optional rows; its first row is "CollapseOptions".
  std::shared_ptr<engine::debug::OptionContainer> OptionalContainer =
      std::make_shared<engine::debug::OptionContainer>();

 protected:
  ModuleDebugger() = default;
  virtual ~ModuleDebugger() = default;

  // The base's rows; a page that adds rows here calls this first.
  virtual void InitializeRequiredParameters() {
    int32_t p = FirstRequiredPriority;
    AddRequiredView<bool>(
        "Enabled",
        [] {
          auto* config = ModuleConfig();
          return config && config->Enabled();
        },
        {}, p);
    AddRequiredView<bool>(
        "Ready", [] { return Module().Ready(); }, {}, p + 1);
    AddRequiredView<std::string>(
        "State", [] { return std::string(ToString(Module().State().Value())); }, {}, p + 2);
    AddRequiredView<std::string>(
        "FailureReason", [] { return std::string(ToString(Module().FailureReason())); }, {}, p + 3);
    auto* config = ModuleConfig();
    if (!config || !config->AutoInitialize)
      AddRequiredButton(
          "Initialize", [] { Module().Initialize(); }, p + 4);
    AddRequiredView<double>(
        "InitializationDuration", [] { return Module().InitializationDuration(); }, {}, p + 5);
    AddButton(
        *_addOptionalContainer, "ExpandOptions", [this] { ExpandOptions(); }, 0);
    AddButton(
        *OptionalContainer, "CollapseOptions", [this] { CollapseOptions(); }, 0);
    engine::debug::DebugConsole::AddOptionContainer(_addOptionalContainer);
  }
  // The page's own rows (AddOptionalView, AddOptionalButton).
  virtual void InitializeOptionalParameters() = 0;

  // T: bool, an integer or enumeration (shown as a 32-bit integer), float, double or text.
  template <class T>
  void AddRequiredView(const std::string& name, std::function<T()> getter,
                       std::function<void(T)> setter, int32_t sortPriority) {
    engine::debug::DebugConsole::AddOption(
        MakeRow<T>(name, std::move(getter), std::move(setter), sortPriority));
  }
  void AddRequiredButton(const std::string& name, std::function<void()> action,
                         int32_t sortPriority) {
    engine::debug::DebugConsole::AddOption(
        engine::debug::MakeButton(name, std::move(action), Category(), sortPriority));
  }
  template <class T>
  void AddOptionalView(const std::string& name, std::function<T()> getter,
                       std::function<void(T)> setter, int32_t sortPriority) {
    OptionalContainer->AddOption(
        MakeRow<T>(name, std::move(getter), std::move(setter), sortPriority));
  }
  void AddOptionalButton(const std::string& name, std::function<void()> action,
                         int32_t sortPriority) {
    AddButton(*OptionalContainer, name, std::move(action), sortPriority);
  }
  void AddButton(engine::debug::OptionContainer& container, const std::string& name,
                 std::function<void()> action, int32_t sortPriority) {
    container.AddOption(
        engine::debug::MakeButton(name, std::move(action), Category(), sortPriority));
  }

 private:
  engine::Routine BuildLater() {
    co_await engine::WaitForSecondsRealtime{BuildDelaySeconds};
    if (!engine::debug::DebugConsole::IsRunning()) co_return;
    InitializeRequiredParameters();
    InitializeOptionalParameters();
    _initialized = true;
  }

  template <class T>
  static std::shared_ptr<engine::debug::Option> MakeRow(const std::string& name,
                                                        std::function<T()> getter,
                                                        std::function<void(T)> setter,
                                                        int32_t sortPriority) {
    using Shown = std::conditional_t<
        std::is_same_v<T, bool>, bool,
        std::conditional_t<std::is_integral_v<T> || std::is_enum_v<T>, int32_t,
                           std::conditional_t<std::is_same_v<T, float>, float,
                                              std::conditional_t<std::is_same_v<T, double>, double,
                                                                 std::string>>>>;
    std::function<Shown()> shownGetter;
    if (getter) shownGetter = [getter] { return static_cast<Shown>(getter()); };
    std::function<void(Shown)> shownSetter;
    if (setter) shownSetter = [setter](Shown v) { setter(static_cast<T>(v)); };
    return engine::debug::MakeValue<Shown>(name, std::move(shownGetter), std::move(shownSetter),
                                           Category(), sortPriority);
  }

  std::shared_ptr<engine::debug::OptionContainer> _addOptionalContainer =
      std::make_shared<engine::debug::OptionContainer>();
  bool _initialized = false;
};

}  // namespace CorvellaGames::Kitsmith
