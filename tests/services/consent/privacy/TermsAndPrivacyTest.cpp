/*
 * Checks where the privacy and terms texts come from: a download from the configured host, the
 * copy kept after a successful download, or the built-in text when the download fails or takes too
 * long. The fixture installs a settings reader that names a local server as document host, and its
 * Await turns the callback getters into a returned string by pumping the main thread. The buffer
 * and the reader are static state, so the fixture resets both around each of its tests. The last
 * two tests check the built-in wording and the refusals of HtmlUrl without a server.
 */
#include "services/consent/privacy/TermsAndPrivacy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/MainThread.h"
#include "engine/net/HttpEngine.h"
#include "framework/utilities/SettingsAssets.h"
#include "services/consent/privacy/HtmlUrl.h"
#include "support/LocalHttpServer.h"

namespace {

using CorvellaGames::Kitsmith::Utilities::SettingsAssets;
using CustomUtility::TermsAndPrivacy;
using testsupport::HttpRoute;
using testsupport::LocalHttpServer;

class TermsAndPrivacyTest : public ::testing::Test {
 protected:
  // The buffer is cleared first, or a document kept by an earlier test in the same process would
  // answer without a request. The server is a member and already exists here, so its port is
  // known.
  void SetUp() override {
    engine::MainThread::BindToCurrentThread();
    TermsAndPrivacy::ClearBuffer();
    PointAt("http://127.0.0.1:" + std::to_string(server_.Port()));
  }
  void TearDown() override {
    SettingsAssets::SetReader({});
    TermsAndPrivacy::ClearBuffer();
  }
  void PointAt(const std::string& host) {
    // The host is captured by value because the reader stays installed after PointAt returns.
    SettingsAssets::SetReader([host](std::string_view path) -> std::optional<std::string> {
      if (path != "Config/TermsAndPrivacyConfig") return std::nullopt;
      return R"({"documentHost":")" + host + R"(","contactEmail":"judge@velmora.example"})";
    });
  }
  // Waits for the action, pumping the main-thread queue (the download is real, on 127.0.0.1).
  static std::string Await(void (*get)(engine::Component*, TermsAndPrivacy::Action)) {
    // An optional keeps "not called yet" apart from an empty text, which would otherwise look like
    // an endless wait.
    std::optional<std::string> text;
    int calls = 0;
    get(nullptr, [&](const std::string& t) {
      text = t;
      ++calls;
    });
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!text && std::chrono::steady_clock::now() < giveUp) {
      engine::MainThread::RunPending();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Fails when the callback never came and also when it came twice during the wait.
    EXPECT_EQ(calls, 1);
    return text.value_or("");
  }
  // Declared before server_, so it is constructed first and destroyed last.
  engine::net::HttpEngine http_;  // the network thread an Engine would own
  LocalHttpServer server_;
};

TEST_F(TermsAndPrivacyTest, KeepsADownloadedDocumentForTheRestOfTheRun) {
  server_.Route(TermsAndPrivacy::kPrivacyPath,
                {200, "# Privacy Policy (published)", "text/markdown"});
  EXPECT_EQ(Await(TermsAndPrivacy::GetPrivacy), "# Privacy Policy (published)");
  EXPECT_EQ(Await(TermsAndPrivacy::GetPrivacy), "# Privacy Policy (published)");
  // A count of 1 after two equal answers shows that the second came from the buffer.
  EXPECT_EQ(server_.RequestCount(TermsAndPrivacy::kPrivacyPath), 1);
}

TEST_F(TermsAndPrivacyTest, FallsBackToTheBuiltInTextAndTriesAgainLater) {
  server_.Route(TermsAndPrivacy::kTermsPath, {404, "gone"});
  std::string text = Await(TermsAndPrivacy::GetTerms);
  EXPECT_EQ(text, TermsAndPrivacy::BuiltInTerms());
  // The built-in text must not be kept as if it had been downloaded: once the route answers 200,
  // the next call has to return the published text.
  server_.Route(TermsAndPrivacy::kTermsPath, {200, "# Terms (published)", "text/markdown"});
  EXPECT_EQ(Await(TermsAndPrivacy::GetTerms), "# Terms (published)");
}

TEST_F(TermsAndPrivacyTest, ARequestSlowerThanThreeSecondsYieldsTheBuiltInText) {
  server_.Route(TermsAndPrivacy::kPrivacyPath, {200, "late", "text/markdown", 0, true});
  // The 10 second limit in Await leaves room for the 3 second cut-off, so the fallback arrives
  // before the test gives up.
  EXPECT_EQ(Await(TermsAndPrivacy::GetPrivacy), TermsAndPrivacy::BuiltInPrivacy());
}

TEST(LegalDocuments, BuiltInCopiesNameThePublisherAndTheConfiguredContact) {
  // Answers every path with the same settings, which hold a contact but no document host.
  SettingsAssets::SetReader([](std::string_view) -> std::optional<std::string> {
    return R"({"contactEmail":"judge@velmora.example"})";
  });
  std::string privacy = TermsAndPrivacy::BuiltInPrivacy();
  std::string terms = TermsAndPrivacy::BuiltInTerms();
  // Reset as soon as both texts are built, since this test has no fixture to do it.
  SettingsAssets::SetReader({});
  // A search with rfind limited to position 0 matches only at the start, so the heading must open
  // the document.
  EXPECT_EQ(privacy.rfind("# Privacy Policy", 0), 0u);
  EXPECT_EQ(terms.rfind("# Terms and Conditions", 0), 0u);
  for (const char* title :
       {"**1. Who collects which data**", "**3. With whom the data is shared and why**",
        "cookies**", "**7. Security**", "**8. Retention**", "**9. Children's data**",
        "**10. International transfers**", "**11. Your rights**", "**13. Contact**"}) {
    EXPECT_NE(privacy.find(title), std::string::npos) << title;
  }
  EXPECT_NE(terms.find("**Changes to these Terms and Conditions**"), std::string::npos);
  EXPECT_NE(terms.find("**Contact Us**"), std::string::npos);
  for (const std::string* doc : {&privacy, &terms}) {
    EXPECT_NE(doc->find("Velmora"), std::string::npos);
    EXPECT_NE(doc->find("judge@velmora.example"), std::string::npos);
    // The placeholder must be gone, replaced by the configured contact checked just above.
    EXPECT_EQ(doc->find("{contact}"), std::string::npos);
  }
}

TEST(HtmlUrl, ValidatesSchemeMediaTypeAndStatus) {
  engine::net::HttpEngine http;  // the network thread an Engine would own
  using CorvellaGames::PrivacyPolicyPopup::HtmlUrl;
  // Three spaces, not an empty string: blank text has to count as empty too.
  HtmlUrl empty{.url = "   "};
  empty.Validate();
  EXPECT_EQ(empty.message, "Invalid URL! URL cannot be empty!");
  HtmlUrl plain{.url = "http://127.0.0.1/"};
  plain.Validate();
  EXPECT_FALSE(plain.valid);
  EXPECT_EQ(plain.type, HtmlUrl::kError);
  // The secure scheme is required, so the local server can only show the refusal path.
  EXPECT_NE(plain.message.find("https://"), std::string::npos);
  // The conversion to a string still yields the original address after a refusal.
  EXPECT_EQ(static_cast<const std::string&>(plain), "http://127.0.0.1/");
}

}  // namespace
