/*
 * Checks when the engine runs component callbacks as objects are created, toggled, destroyed,
 * cloned and moved between scenes. Recorder components append their tag and the callback's name to
 * one shared log, and the tests compare that log with the exact expected sequence. Most tests
 * drive frames by hand with Step, so a check placed before a Step shows what ran immediately and
 * one after it shows what waited for the frame. Handles are used where an object may be gone by
 * the time it is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/TestEngine.h"

namespace {

std::vector<std::string> calls;

// Logs each callback as "tag.Callback". The tag is public so that a test can change it after Awake
// has run, and Cloneable lets Instantiate copy the component.
class Recorder : public engine::Cloneable<Recorder> {
 public:
  explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
  std::string tag_;
  int updates = 0;

 protected:
  void Awake() override { calls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
  void Start() override { calls.push_back(tag_ + ".Start"); }
  void Update() override {
    ++updates;
    calls.push_back(tag_ + ".Update");
  }
  void LateUpdate() override { calls.push_back(tag_ + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }
  void OnApplicationQuit() override { calls.push_back(tag_ + ".Quit"); }
  void OnApplicationPause(bool p) override { calls.push_back(tag_ + ".Pause" + (p ? "1" : "0")); }
};

using Calls = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  // The log is global and outlives each test's engine, so entries from an earlier test must go
  // first.
  void SetUp() override { calls.clear(); }
  sjtest::TestEngine engine;
};

TEST_F(Lifecycle, AwakeAndEnableRunAtOnceThenStartBeforeTheFirstUpdate) {
  auto* go = engine::GameObject::Create("A");
  go->AddComponent<Recorder>("a");
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
  engine->Step();
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DisablingAndDestroyingRunTheirCallbacksOnceAndInOrder) {
  auto* go = engine::GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>("a");
  engine->Step();
  calls.clear();
  r->SetEnabled(false);
  // Already disabled, so this must log nothing. The Step after it shows that a disabled component
  // gets no Update either.
  r->SetEnabled(false);
  engine->Step();
  EXPECT_EQ(calls, (Calls{"a.OnDisable"}));
  r->SetEnabled(true);
  engine::GameObject::Destroy(go);
  EXPECT_EQ(calls, (Calls{"a.OnDisable", "a.OnEnable"}));
  engine->Step();  // still updates in the frame of Destroy; gone at its end
  // Enabling again brought no second Awake or Start.
  EXPECT_EQ(calls, (Calls{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate", "a.OnDisable",
                          "a.OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectsWakeOnlyWhenActivatedAndChildrenFollowTheirParent) {
  auto* parent = engine::GameObject::Create("P");
  // Must come before the child gets its component, or the recorder would wake as soon as it is
  // added.
  parent->SetActive(false);
  auto* child = engine::GameObject::Create("C", parent);
  child->AddComponent<Recorder>("c");
  EXPECT_TRUE(calls.empty());
  // The child's own flag stays true; only the state combined with its parent's is false.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(calls, (Calls{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(calls.back(), "c.OnDisable");
  EXPECT_EQ(engine::GameObject::Find("C"), nullptr);  // Find sees active objects only
}

TEST_F(Lifecycle, SceneObjectsAllWakeBeforeAnyStartAndSurvivorsKeepTheirState) {
  // The lambda builds the scene's content and runs on each load of that name, not at registration.
  engine::SceneManager::Register("LifecycleA", [](engine::Scene&) {
    auto* keep = engine::GameObject::Create("Keep");
    keep->AddComponent<Recorder>("keep");
    engine::GameObject::DontDestroyOnLoad(keep);
    engine::GameObject::Create("Gone")->AddComponent<Recorder>("gone");
  });
  engine::SceneManager::Register("LifecycleB", [](engine::Scene&) {
    engine::GameObject::Create("New")->AddComponent<Recorder>("new");
  });
  engine::SceneManager::LoadScene("LifecycleA");
  // Outside a frame LoadScene acts at once, so the wake calls are logged before any Step. No Start
  // is among them.
  EXPECT_EQ(calls, (Calls{"keep.Awake", "keep.OnEnable", "gone.Awake", "gone.OnEnable"}));
  engine->Step();
  auto keep = engine::GameObject::Find("Keep")->GetComponent<Recorder>();
  // Handles are taken before the second load because a raw pointer to a destroyed object could not
  // be tested afterwards.
  engine::Handle<Recorder> keepHandle(keep);
  engine::Handle<engine::GameObject> gone(engine::GameObject::Find("Gone"));
  calls.clear();
  engine::SceneManager::LoadScene("LifecycleB");
  // The old scene is torn down before the new objects wake. The kept object logs nothing, and its
  // update count of 1 from the single Step shows it is the same instance.
  EXPECT_EQ(calls, (Calls{"gone.OnDisable", "gone.OnDestroy", "new.Awake", "new.OnEnable"}));
  EXPECT_FALSE(gone);
  ASSERT_TRUE(keepHandle);
  EXPECT_EQ(keepHandle->updates, 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "LifecycleB");
}

TEST_F(Lifecycle, LoadSceneInsideAFrameHappensAtItsEndAndBootObjectsJoinTheFirstScene) {
  engine::SceneManager::Register("LifecycleC", [](engine::Scene&) {
    engine::GameObject::Create("C")->AddComponent<Recorder>("c");
  });
  // Asks for the scene again in each of its updates, so every Step ends with a load.
  struct Loader : engine::Component {
    void Update() override { engine::SceneManager::LoadScene("LifecycleC"); }
  };
  engine::GameObject::Create("Boot");  // made before any scene (as start-up hooks do)
  engine::GameObject::Create("L")->AddComponent<Loader>();
  engine->Step();
  // Only the wake calls are there: the load came after this frame's updates, so the new object has
  // not started yet.
  EXPECT_EQ(calls, (Calls{"c.Awake", "c.OnEnable"}));
  ASSERT_NE(engine::GameObject::Find("Boot"), nullptr);
  engine->Step();  // the loader now sits in LifecycleC and loads it again
  // Boot and L outlived the first load because they became part of that scene, so the second load
  // removes them with it and builds a fresh C.
  EXPECT_EQ(engine::GameObject::Find("Boot"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("L"), nullptr);
  EXPECT_NE(engine::GameObject::Find("C"), nullptr);
}

TEST_F(Lifecycle, DestroyedHandlesTestFalseAndAreNotReusedByNewObjects) {
  auto* go = engine::GameObject::Create("A");
  auto* child = engine::GameObject::Create("B", go);
  engine::Handle<engine::GameObject> h(go), hc(child);
  engine::Handle<Recorder> hr(child->AddComponent<Recorder>("b"));
  engine::GameObject::Destroy(go);
  EXPECT_TRUE(h);  // alive until the end of the frame
  engine->Step();
  // Destroying the parent also ends the child and the child's component, so all three handles turn
  // false.
  EXPECT_FALSE(h);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hr);
  EXPECT_EQ(hr.Get(), nullptr);
  auto* again = engine::GameObject::Create("A");  // may take the freed slot
  EXPECT_FALSE(h);
  // Compares handles, not addresses: the new object may sit in the same slot, and the old handle
  // must still not match it.
  EXPECT_NE(engine::Handle<engine::GameObject>(again), h);
}

TEST_F(Lifecycle, InstantiateCopiesTheTreeAndWakesItWhole) {
  auto* original = engine::GameObject::Create("T");
  original->GetTransform().SetLocalPosition({3, 4});
  // Awake has already logged with the tag "t". The clone logging as "copy" therefore shows that
  // the current field value is copied, not the constructor argument.
  original->AddComponent<Recorder>("t")->tag_ = "copy";
  engine::GameObject::Create("Kid", original)->AddComponent<Recorder>("kid");
  calls.clear();
  auto* copy = engine::GameObject::Instantiate(original);
  EXPECT_EQ(copy->Name(), "T(Clone)");
  EXPECT_EQ(copy->GetTransform().LocalPosition(), (engine::Vec2{3, 4}));
  ASSERT_NE(copy->FindChild("Kid"), nullptr);
  // The search starts at the copy itself, so this compares the clone's own recorder with the
  // original's.
  EXPECT_NE(copy->GetComponentInChildren<Recorder>(), original->GetComponent<Recorder>());
  EXPECT_EQ(calls, (Calls{"copy.Awake", "copy.OnEnable", "kid.Awake", "kid.OnEnable"}));
}

TEST_F(Lifecycle, QuitReachesEveryComponentOnceAndPauseIsForwarded) {
  engine::GameObject::Create("A")->AddComponent<Recorder>("a");
  engine->Step();
  calls.clear();
  engine->SetPaused(true);
  // No change of state, so no second Pause entry is expected.
  engine->SetPaused(true);
  engine::Application::Quit();
  // Quit only makes a request; the next Step carries it out, and the one after it returns false.
  // The log shows Quit once and no Update, and Shutdown does not repeat it.
  engine->Step();
  EXPECT_FALSE(engine->Step());
  engine->Shutdown();
  EXPECT_EQ(calls, (Calls{"a.Pause1", "a.Quit", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, ComponentLookupsFindByTypeInChildrenAndAcrossScenes) {
  auto* root = engine::GameObject::Create("Root");
  auto* kid = engine::GameObject::Create("Kid", root);
  auto* r = kid->AddComponent<Recorder>("k");
  EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
  // The upward search includes the object it starts from, whereas GetComponent on the root above
  // does not look into children.
  EXPECT_EQ(kid->GetComponentInParent<Recorder>(), r);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<Recorder>(), r);
  EXPECT_EQ(engine::GameObject::Find("Root/Kid"), kid);
  kid->SetActive(false);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<Recorder>(), nullptr);
  // Passing true includes inactive objects.
  EXPECT_EQ(engine::GameObject::FindObjectOfType<Recorder>(true), r);
}

TEST(Transform, WorldPositionFollowsParentRotationAndScale) {
  sjtest::TestEngine e;
  auto* parent = engine::GameObject::Create("P");
  parent->GetTransform().SetLocalPosition({10, 0});
  parent->GetTransform().SetLocalRotation(90);
  parent->GetTransform().SetLocalScale({2, 2});
  auto* child = engine::GameObject::Create("C", parent);
  child->GetTransform().SetLocalPosition({1, 0});
  // The local point (1, 0) is scaled to (2, 0), turned 90 degrees to (0, 2), then moved by (10, 0)
  // to (10, 2).
  engine::Vec2 world = child->GetTransform().Position();
  EXPECT_NEAR(world.x, 10, 1e-4);
  EXPECT_NEAR(world.y, 2, 1e-4);
  // Sets the world position, so the local one is worked back through the parent: (-10, 0) turned
  // back is (0, 10), and halved is (0, 5).
  child->GetTransform().SetPosition({0, 0});
  EXPECT_NEAR(child->GetTransform().Position().x, 0, 1e-4);
  child->SetParent(nullptr);  // keeps its world position
  EXPECT_NEAR(child->GetTransform().LocalPosition().x, 0, 1e-4);
  // The 90 degrees came from the parent, so after detaching the child must carry them in its own
  // rotation.
  EXPECT_NEAR(child->GetTransform().Rotation(), 90, 1e-4);
}

}  // namespace
