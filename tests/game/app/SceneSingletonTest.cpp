/*
 * Checks components of which one instance may exist: a singleton created on first request, and a
 * manager placed in the scene by hand. In both cases the first instance wins and the object of a
 * later one is removed within the next frames. Destruction shows after a step, so the tests
 * advance the engine before they look.
 */
#include "game/app/SceneSingleton.h"

#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace {

class Keeper : public SceneSingleton<Keeper> {};

TEST(SceneSingletonTest, OneObjectUntilItIsDestroyedThenANewOne) {
  sjtest::TestEngine engine;
  engine->Start();
  Keeper* first = Keeper::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Keeper::Instance(), first);
  EXPECT_EQ(first->Name(), "Keeper");
  EXPECT_TRUE(Keeper::IsCreated());
  // A handle turns false once its object is gone, where a raw pointer would dangle.
  engine::Handle<Keeper> handle(first);
  engine::GameObject::Destroy(first->GetGameObject());
  engine->Step();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(Keeper::IsCreated());
  Keeper* second = Keeper::Instance();
  ASSERT_NE(second, nullptr);
  // Compares handles because a new object could be given the old address.
  EXPECT_NE(engine::Handle<Keeper>(second), handle);
}

TEST(SceneSingletonTest, ALaterCopyDestroysItself) {
  sjtest::TestEngine engine;
  engine->Start();
  Keeper* first = Keeper::Instance();
  engine::GameObject* copy = engine::GameObject::Create("Copy");
  copy->AddComponent<Keeper>();
  engine->Step();
  EXPECT_EQ(engine::GameObject::Find("Copy"), nullptr);
  EXPECT_EQ(Keeper::Instance(), first);
}

}  // namespace

#include "game/app/AddressableManager.h"

namespace {

TEST(AddressableManagerTest, FirstOneStaysAcrossScenesAndInitializesTheAssets) {
  sjtest::TestEngine engine;
  engine->Start();
  auto* first = engine::GameObject::Create("First")->AddComponent<AddressableManager>();
  engine::GameObject::Create("Second")->AddComponent<AddressableManager>();
  // Gives the second manager time to remove itself and the first time to finish its
  // initialization.
  engine->RunFrames(5);
  EXPECT_EQ(AddressableManager::INSTANCE(), first);
  EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
  EXPECT_TRUE(first->GetGameObject()->GetScene()->IsPersistent());
  EXPECT_TRUE(first->Initialized());
}

}  // namespace
