/*
 * Checks the URL opener, the reachability override, command-line parsing and scripted input. The
 * opener and the override are process-wide, so the tests that install them take them away again at
 * the end. Input follows the engine's frames: events are queued first and take effect as the
 * engine steps, which makes the order of Step calls and checks part of each expectation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "support/TestEngine.h"

namespace {

using engine::Application;

TEST(Application, OnlyHttpAddressesAreOpenedAndNeverThroughAShell) {
  std::vector<std::string> opened;
  // The replacement records addresses instead of launching anything. It refers to the local
  // vector, so it has to be removed before the test returns.
  Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  engine::LogCapture capture;
  // Pairs each address with whether it may reach the opener. The scheme is matched without regard
  // to case, and a space in the address or an empty host is enough for a refusal.
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {{"https://play.google.com/store/apps/details?id=x", true},
               {"HTTP://example.org", true},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"https://example.org/a b", false},
               {"https://example.org/;rm -rf", false},
               {"http:///nohost", false},
               {"", false}};
  for (const Case& c : cases) EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
  // Counting the calls shows that refused addresses never reached the opener, which the return
  // values alone would not prove.
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_TRUE(capture.Contains(engine::LogChannel::Error, "only http and https"));
  Application::SetUrlOpener(nullptr);
}

TEST(Application, ReachabilityCanBeOverridden) {
  Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
  EXPECT_EQ(Application::InternetReachability(), engine::NetworkReachability::NotReachable);
  Application::SetReachabilityOverride(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  // Pins this enumerator to the number 1, so reordering the enum fails here.
  EXPECT_EQ(static_cast<int>(Application::InternetReachability()), 1);
  Application::SetReachabilityOverride(std::nullopt);
}

TEST(CommandLine, OptionsTakeValuesInEitherFormAndFlagsStandAlone) {
  // The empty value name makes this a plain flag that takes no value.
  engine::CommandLine::AddOption({"headless", "", "no window"});
  engine::CommandLine args(std::vector<std::string>{"--headless", "--frames", "10", "--seconds=2.5",
                                                    "--data", "dir", "extra", "--frames", "x"});
  EXPECT_TRUE(args.Has("headless"));
  EXPECT_FALSE(args.Value("headless"));
  EXPECT_EQ(args.FloatValue("seconds"), 2.5);
  EXPECT_EQ(args.Value("data"), "dir");
  EXPECT_FALSE(args.IntValue("frames"));  // the last value ("x") wins and is not a number
  // "dir" and "x" are used up as option values, which leaves one positional argument.
  EXPECT_EQ(args.Positional(), (std::vector<std::string>{"extra"}));
}

TEST(Input, PointerAndKeyStatesLastOneFrame) {
  sjtest::TestEngine e;
  using engine::Input;
  // The first field is the frame on which the event applies, so the three events land on the
  // second, third and fourth steps.
  Input::Script({2, Input::Scripted::Kind::Down, 0, {10, 20}, {}});
  Input::Script({3, Input::Scripted::Kind::Move, 0, {15, 20}, {}});
  Input::Script({4, Input::Scripted::Kind::Up, 0, {15, 25}, {}});
  e->Step();
  EXPECT_EQ(Input::TouchCount(), 0);
  e->Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
  e->Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Moved);
  // The delta is the movement since the frame before: (15, 20) - (10, 20).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (engine::Vec2{5, 0}));
  e->Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // A released touch is still listed on the frame of its release and is gone one step later.
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  // A key press is seen on the next step and lasts for that frame alone. Escape doubles as the
  // back key.
  Input::KeyPress(engine::KeyCode::Escape);
  e->Step();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_TRUE(Input::BackKeyDown());
  e->Step();
  EXPECT_FALSE(Input::BackKeyDown());
}

}  // namespace
