// The consent gate in the game's layout: the first run shows the panel and
// starts nothing until the accept button is pressed (through scripted input,
// as a player would), the privacy button only opens the page, a later run
// starts at once, any stored value counts, and the loading indicator turns
// on real time.
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Platform/Application.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Prefs/SqlitePrefsStore.h"
#include "Engine/Ui/RectTransform.h"
#include "Services/Consent/ConsentMock.h"
#include "Services/Consent/ConsentScreen.h"
#include "Services/ServiceSettings.h"
#include "Services/ServicesController.h"
#include "support/ServiceTestSupport.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;
using Vexa::ConsentController;
using VexaTest::ServicesScene;
using VexaTest::ServicesSceneParts;

namespace {

class ConsentTest : public ::testing::Test {
protected:
  void SetUp() override {
    VexaTest::InstallSettings();
    dir = VexaTest::MakeTempDir("consent");
    PlayerPrefs::Use(SqlitePrefsStore::OpenInFolder(dir));
    Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    if (runner && consent && consent->canvasConsent->activeSelf()) Press(consent->btnAccept.Get());
    if (runner) runner->Step(); // ends the scene load's instance check
    runner.reset();
    Application::SetUrlOpener({});
    PlayerPrefs::Use(nullptr);
  }

  void Run() {
    runner = std::make_unique<Runner>();
    input = std::make_shared<ScriptedInputSource>();
    Input::SetSource(input);
    runner->SetBuildList({{"game", [this](Scene& scene) {
                             ServicesScene(journal, parts)(scene);
                             consent = Vexa::BuildConsentScreen();
                           }}});
    runner->LoadScene(0);
  }
  // A tap on the middle of the button, as a finger would.
  void Press(Button* button) {
    input->Press(button->gameObject().GetComponent<RectTransform>()->ScreenRect().center()).Release();
    runner->StepFrames(3);
  }
  bool Has(const std::string& entry) const {
    return std::find(journal.begin(), journal.end(), entry) != journal.end();
  }

  std::string dir;
  std::vector<std::string> opened;
  VexaTest::Journal journal;
  ServicesSceneParts parts;
  std::unique_ptr<Runner> runner;
  std::shared_ptr<ScriptedInputSource> input;
  ConsentController* consent = nullptr;
};

TEST_F(ConsentTest, FirstRunWaitsForTheAcceptButton) {
  Run();
  runner->StepFrames(5);
  EXPECT_TRUE(consent->canvasConsent->activeSelf());
  EXPECT_TRUE(consent->panelConsent->activeSelf());
  EXPECT_FALSE(consent->loadingObj->activeSelf());
  EXPECT_FALSE(parts.root->activeSelf());
  EXPECT_FALSE(Has("probe:awake"));
  EXPECT_FALSE(parts.hub->isInitAwake); // the hub waits too

  Press(consent->btnConsentURL.Get());
  Press(consent->btnConsentURL.Get());
  EXPECT_EQ(opened, std::vector<std::string>(2, Vexa::ServiceSettings::PrivacyPolicyUrl()));
  EXPECT_FALSE(Has("probe:awake"));

  Press(consent->btnAccept.Get());
  EXPECT_FALSE(consent->canvasConsent->activeSelf());
  EXPECT_TRUE(parts.root->activeSelf());
  EXPECT_TRUE(Has("probe:awake"));
  EXPECT_TRUE(Has("probe:start"));
  EXPECT_TRUE(parts.hub->isInitAwake);
  PlayerPrefs::Use(SqlitePrefsStore::OpenInFolder(dir)); // saved at once
  EXPECT_EQ(PlayerPrefs::GetInt("IS_ACCEPT_CONSENT", -1), 1);
}

TEST_F(ConsentTest, AStoredAcceptanceOfAnyValueStartsTheGameInTheWakeUp) {
  for (const int stored : {1, 0}) {
    PlayerPrefs::SetInt(Vexa::ConsentMock::IS_ACCEPT_CONSENT, stored);
    journal.clear();
    Run();
    EXPECT_TRUE(Has("probe:awake")) << stored; // before any frame
    EXPECT_FALSE(consent->canvasConsent->activeSelf()) << stored;
    EXPECT_FALSE(consent->panelConsent->activeSelf()) << stored;
    EXPECT_TRUE(parts.root->activeSelf()) << stored;
    runner->Step();
    runner.reset();
  }
}

TEST_F(ConsentTest, TheLoadingIndicatorTurnsOnRealTime) {
  Run();
  Time::SetTimeScale(0);
  const Quat before = consent->loadingObj->transform().localRotation();
  runner->StepSeconds(1.0, 0.01);
  const Quat turned = consent->loadingObj->transform().localRotation();
  const Quat expected = before * Quat::AngleAxis(150.0f, Vec3::Back());
  EXPECT_NEAR(Angle(turned, expected), 0.0f, 0.5f);
  EXPECT_NEAR(Angle(turned, before), 150.0f, 0.5f);
}

} // namespace
