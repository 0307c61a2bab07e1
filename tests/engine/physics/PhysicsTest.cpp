// Camera rays against named 3D boxes, 2D rays and points, and trigger contacts over frames.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "support/TestEngine.h"

namespace {

using namespace engine;
using namespace engine::physics;

// Gives each test its own engine with physics running; the subsystem is added before the engine
// starts.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    engine->AddSubsystem(std::make_unique<PhysicsSubsystem>());
    engine->Start();
  }
  template <class C>
  C* Make(const std::string& name, Vec2 position) {
    // The object is placed before the component is added, so a collider begins at its final
    // position.
    GameObject* g = GameObject::Create(name);
    g->GetTransform().SetPosition(position);
    return g->AddComponent<C>();
  }
  sjtest::TestEngine engine;
};

// Character1 covers x -200 to 200 and Character2 covers 0 to 200, nearer to the camera. Screen
// (540, 960) is world (0, 0), on Character2's left edge, which counts as a hit. Screen x 390 is
// world -150, where only Character1 lies.
TEST_F(PhysicsTest, CameraRaysHitTheNearestNamedBoxUnderTheScreenPoint) {
  auto* far = Make<Collider>("Character1", {0, 0});
  far->size = {400, 400};
  far->centerZ = 5;
  auto* near = Make<Collider>("Character2", {100, 0});
  near->size = {200, 200};
  Make<Collider>("Book1", {0, 600})->size = {300, 200};

  struct Case {
    Vec2 screen;
    std::string name;
  };
  // The default camera: world (0, 0) is the screen's centre, one unit per pixel.
  for (const Case& c : std::vector<Case>{{{540, 960}, "Character2"},
                                         {{540 - 150, 960}, "Character1"},
                                         {{540, 960 + 600}, "Book1"},
                                         {{20, 20}, ""}}) {
    RaycastHit hit;
    EXPECT_EQ(Physics::RaycastFromScreen(c.screen, hit), !c.name.empty());
    EXPECT_EQ(hit.Name(), c.name) << c.screen.x << "," << c.screen.y;
  }
  // With the nearer box disabled, the same ray passes on to the one behind it.
  near->SetEnabled(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::RaycastFromScreen({540, 960}, hit));
  EXPECT_EQ(hit.Name(), "Character1");

  // A moved camera looks elsewhere.
  GameObject* cam = GameObject::Create("Main Camera");
  cam->AddComponent<render::Camera>();
  cam->GetTransform().SetPosition({0, 600});
  // The screen's centre now looks at world (0, 600), the middle of Book1.
  ASSERT_TRUE(Physics::RaycastFromScreen({540, 960}, hit));
  EXPECT_EQ(hit.Name(), "Book1");
  EXPECT_EQ(render::Camera::Main()->WorldToScreenPoint({0, 600}), Vec2(540, 960));
}

TEST_F(PhysicsTest, TwoDimensionalRaysFindShapesAlongThemOrAtAPoint) {
  Make<BoxCollider2D>("Box", {300, 0})->size = {100, 100};
  Make<CircleCollider2D>("Ball", {0, 300})->radius = 50;

  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
  EXPECT_EQ(hit.Name(), "Box");
  // The box spans x 250 to 350, so the ray meets its near side at 250.
  EXPECT_FLOAT_EQ(hit.distance, 250.0f);
  // The direction has length 2, yet the hit is still at 300 - 50 = 250: only where it points
  // matters.
  hit = Physics2D::Raycast({0, 0}, {0, 2});
  EXPECT_EQ(hit.Name(), "Ball");
  EXPECT_FLOAT_EQ(hit.point.y, 250.0f);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 100.0f));  // too short
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
  // A zero direction turns the ray into a point test; (320, 20) lies within x 250 to 350 and y -50
  // to 50.
  EXPECT_EQ(Physics2D::Raycast({320, 20}, {0, 0}).Name(), "Box");  // a point inside
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

// Records each callback with the other collider's name, so a test can compare the exact sequence.
struct ContactLog : Cloneable<ContactLog>, ITriggerHandler2D {
  std::vector<std::string> events;
  void OnTriggerEnter2D(Collider2D& o) override { events.push_back("enter " + o.Name()); }
  void OnTriggerStay2D(Collider2D& o) override { events.push_back("stay " + o.Name()); }
  void OnTriggerExit2D(Collider2D& o) override { events.push_back("exit " + o.Name()); }
};

TEST_F(PhysicsTest, TriggersReportEnterStayAndExitToBothSides) {
  auto* soul = Make<CircleCollider2D>("Soul", {0, 0});
  // Only this collider is a trigger, yet both objects receive the callbacks.
  soul->isTrigger = true;
  auto* soulLog = soul->GetGameObject()->AddComponent<ContactLog>();
  auto* body = Make<BoxCollider2D>("Body", {500, 0});
  auto* bodyLog = body->GetGameObject()->AddComponent<ContactLog>();
  // It starts on top of Body, so a report between solids would show up as an extra entry in Body's
  // log.
  auto* solid = Make<BoxCollider2D>("Solid", {500, 0});  // two solids never report

  engine->Step();
  EXPECT_TRUE(soulLog->events.empty());
  body->GetTransform().SetPosition({60, 0});
  solid->GetTransform().SetPosition({2000, 0});
  // The first step after the move reports enter and the second stay. Once Body is moved away, the
  // next step reports exit and the last one adds nothing.
  engine->Step();
  engine->Step();
  body->GetTransform().SetPosition({500, 0});
  engine->Step();
  engine->Step();
  EXPECT_EQ(soulLog->events, (std::vector<std::string>{"enter Body", "stay Body", "exit Body"}));
  EXPECT_EQ(bodyLog->events, (std::vector<std::string>{"enter Soul", "stay Soul", "exit Soul"}));

  // Disabling a collider ends the contact.
  body->GetTransform().SetPosition({0, 0});
  // This step starts a new contact, without which disabling the trigger would have nothing to end.
  engine->Step();
  soul->SetEnabled(false);
  engine->Step();
  EXPECT_EQ(bodyLog->events.back(), "exit Soul");
}

}  // namespace
