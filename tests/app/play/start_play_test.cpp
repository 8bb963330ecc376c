// A start as a player meets it: the splash, the privacy consent until it is
// accepted once, the loading cover and the main menu; the consent reaching the
// advertising service; and the advertising package's own screens.

#include <gtest/gtest.h>

#include <string>

#include "ads/ad_package_screens.h"
#include "state/menu_names.h"
#include "state/my_player_prefs.h"
#include "state/scene_names.h"
#include "tests/support/play_fixture.h"

namespace skytest {
namespace {

namespace menu = menu_names;
namespace scenes = scene_names;

class StartPlay : public PlayFixture {
 protected:
  bool shown(const char* name) { return screen().isShown(name); }
  // Gives an empty name while no scene is loaded, so a comparison with a scene's name fails
  // instead of following a null pointer.
  std::string sceneName() { return engine.scene() ? engine.scene()->name() : ""; }
  // The game started again on the same save.
  void start() { open(scenes::kSplash); }
  bool tapOnce(const char* name) {
    clock.waitReal(0.5);  // seen, then pressed
    return pilot->controls().tap(name);
  }
  // A save without the key reads as 0, so this cannot tell a player who declined from one who was
  // never asked.
  int consent() { return prefs->getInt(MyPlayerPrefs::ConsentDialouge, 0); }
};

TEST_F(StartPlay, AFirstStartAsksForTheConsentAfterTheLogoAndAcceptGoesOnToTheMainMenu) {
  start();
  // The two waits close in on the four seconds from both sides: at 3.9 the dialog must still be
  // away, and within 0.3 more, by about 4.2, it must be up.
  clock.waitReal(3.9);
  EXPECT_TRUE(shown(menu::kSplash));
  EXPECT_FALSE(shown(menu::kConsentDialogue)) << "the logo shows for four seconds";
  ASSERT_TRUE(clock.advanceUntil(0.3, [&] { return shown(menu::kConsentDialogue); }));
  ASSERT_TRUE(tapOnce(menu::kConsentAcceptButton));
  clock.frames(1);
  EXPECT_EQ(sceneName(), scenes::kLoading);
  EXPECT_EQ(consent(), 1);
  ASSERT_TRUE(clock.advanceUntil(5, [&] { return shown(menu::kMainMenu); }));
  EXPECT_TRUE(ads.personalised()) << "the advertising service was told of the consent";

  start();
  // Just past the four seconds of the logo, the moment at which the first start went on to the
  // consent dialog.
  clock.waitReal(4.1);
  EXPECT_EQ(sceneName(), scenes::kLoading) << "an accepted consent is not asked again";
}

TEST_F(StartPlay, DeclineGoesOnToTheMainMenuAndTheNextStartAsksAgain) {
  start();
  ASSERT_TRUE(clock.advanceUntil(5, [&] { return shown(menu::kConsentDialogue); }));
  ASSERT_TRUE(tapOnce(menu::kConsentDeclineButton));
  ASSERT_TRUE(clock.advanceUntil(5, [&] { return shown(menu::kMainMenu); }));
  EXPECT_EQ(consent(), 0) << "a refusal is not saved";
  EXPECT_FALSE(ads.personalised());

  // The same preferences are used again, so this shows what the refusal left behind.
  start();
  EXPECT_TRUE(clock.advanceUntil(5, [&] { return shown(menu::kConsentDialogue); }));
}

TEST_F(StartPlay, AnyStoredAnswerButOneAsksAgain) {
  // Only 1 counts as accepted. The values around it check that the stored number is compared with
  // 1 and not merely taken as non-zero, as 2, -1 and 7 would otherwise pass for consent.
  for (int stored : {0, 2, -1, 7}) {
    prefs->setInt(MyPlayerPrefs::ConsentDialouge, stored);
    start();
    EXPECT_TRUE(clock.advanceUntil(5, [&] { return shown(menu::kConsentDialogue); })) << stored;
  }
}

TEST_F(StartPlay, ThePrivacyPolicyOpensInTheBrowserAndTheConsentStays) {
  start();
  ASSERT_TRUE(clock.advanceUntil(5, [&] { return shown(menu::kConsentDialogue); }));
  ASSERT_TRUE(tapOnce(menu::kConsentPrivacyButton));
  clock.frames(2);
  // This must be an ASSERT: front() on an empty list is undefined, so the test has to stop here if
  // nothing was opened.
  ASSERT_EQ(browser.opened().size(), 1u);
  EXPECT_TRUE(browser.opened().front().starts_with("https://"));
  EXPECT_TRUE(shown(menu::kConsentDialogue));
  // Reading the policy is not an answer, so nothing may be stored by it.
  EXPECT_EQ(consent(), 0);
}

TEST_F(StartPlay, TheAdvertPackageAsksItsOwnConsentOnceThenShowsItsDemonstration) {
  open(scenes::kAdPackageStart);
  clock.frames(2);
  EXPECT_EQ(sceneName(), scenes::kAdPackageConsent);
  ASSERT_TRUE(tapOnce(menu::kAdPackageAgreeButton));
  clock.frames(2);
  // The package keeps its answer under a key of its own, apart from the game's ConsentDialouge, so
  // agreeing here does not answer the game's question.
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::result_gdpr, 0), AdPackageConsent::kAgreed);
  ASSERT_EQ(sceneName(), scenes::kAdPackageDemo);

  clock.waitReal(3);  // the service loads its formats
  ASSERT_TRUE(tapOnce(menu::kAdDemoInterstitialButton));
  clock.frames(2);
  EXPECT_TRUE(shown(menu::kAdvert));
  ASSERT_TRUE(closeAdvert());
  ASSERT_TRUE(tapOnce(menu::kAdDemoBackButton));
  clock.frames(2);
  EXPECT_EQ(sceneName(), scenes::kLoading);

  // Opens the same start scene as before. Only the stored answer differs, so that alone must make
  // it pass over the consent scene.
  open(scenes::kAdPackageStart);
  clock.frames(2);
  EXPECT_EQ(sceneName(), scenes::kAdPackageDemo)
      << "answered once, the package goes straight to its demonstration";
}

}  // namespace
}  // namespace skytest
