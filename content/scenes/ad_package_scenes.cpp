/*
 * Builds the three screens of the advert test package. Consent and demonstration share
 * packagePanel, which makes the sound manager, the canvas and the titled dialog; each then puts
 * its own component on the returned panel and hangs the buttons' clicks on that component's
 * methods. The start screen has no buttons: it is a cover with a `loading` component.
 */
#include "content/scenes/ad_package_scenes.h"

#include "ads/ad_package_screens.h"
#include "content/hud/hud_style.h"
#include "content/hud/ui_parts.h"
#include "content/scenes/ad_stand_in.h"
#include "content/scenes/pointer_screen.h"
#include "content/sounds/sound_rig.h"
#include "platform/ui/canvas.h"
#include "state/menu_names.h"

namespace {

namespace names = menu_names;
using ui_parts::element;
using ui_parts::kGold;

// The package's screens look like the stand-in's card: a dark sheet with a gold heading.
sky::GameObject& packagePanel(sky::Scene& scene, const char* name, glm::vec2 size, const char* title) {
  // Every screen made through here gets its own sound manager, so a builder that calls
  // packagePanel must not add another.
  buildSoundManager(scene);
  sky::GameObject& root = scene.create(name);
  root.add<sky::Canvas>(ui_parts::canvasSettings());
  sky::GameObject& shade = scene.create("Shade", &root);
  return hud_style::dialog(scene, shade, size, title, kGold);
}

// `height` is the offset of the text's centre from the panel's centre. In the demo, 130 puts the
// top of the 110 high box at 185, which is 50 below the top of the 470 high panel and leaves that
// room for the heading.
void note(sky::Scene& scene, sky::GameObject& panel, const char* text, float height) {
  ui_parts::label(element(scene, "Note", panel, {0.5f, 0.5f}, {0, height}, {620, 110}), text,
                  ui_parts::kBodySize - 2, sky::TextAlignment::MiddleCentre)
      .setColour(ui_parts::kTextDim);
}

}  // namespace

void buildAdPackageStart(sky::Scene& scene) {
  sky::GameObject& root = scene.create("AdPackageStart");
  root.add<sky::Canvas>(ui_parts::canvasSettings());
  hud_style::titleCover(scene, "Cover", root, 70);
  root.add<loading>();
}

void buildAdPackageConsent(sky::Scene& scene) {
  sky::GameObject& panel =
      packagePanel(scene, names::kAdPackageConsent, {700, 360}, "ADVERT PARTNER CONSENT");
  auto& consent = panel.add<AdPackageConsent>();
  note(scene, panel,
       "The advert test package asks once whether its made-up partners may tailor the adverts "
       "it shows. Nothing leaves this computer.",
       40);
  hud_style::dialogButton(scene, names::kAdPackageAgreeButton, panel, {140, 60}, {240, 66}, "AGREE",
                          ui_parts::kPrimary)
      .onClick.add(consent, &AdPackageConsent::Agree);
  sky::Button& refuse =
      ui_parts::textButton(scene, names::kAdPackageRefuseButton, panel, {0.5f, 0}, {-140, 60}, {240, 66},
                           "NO THANKS", ui_parts::kQuiet, ui_parts::ButtonKind::Secondary);
  refuse.onClick.add(consent, &AdPackageConsent::Refuse);
  pointerScreen(panel, &refuse);
}

void buildAdPackageDemo(sky::Scene& scene) {
  // The adverts' own object has to be in this scene as well, since the card and the banner strip
  // that the buttons are about live on it and not on the panel.
  buildAdsManager(scene);
  sky::GameObject& panel = packagePanel(scene, names::kAdPackageDemo, {760, 470}, "ADVERT TEST PACKAGE");
  auto& demo = panel.add<AdPackageDemo>();
  note(scene, panel, "Each button shows one format of the stand-in service.", 130);
  // The size fits the grid below: columns at -165 and 165 leave 30 between buttons 300 wide, and
  // rows at 250 and 165 leave 21 between buttons 64 high. A larger button needs the positions in
  // the rows moved too.
  constexpr glm::vec2 kButton{300, 64};
  struct Row {
    const char* name;
    const char* caption;
    void (AdPackageDemo::*press)();
    glm::vec2 at;
  };
  // A further format needs just one more row, as long as its handler is an AdPackageDemo method
  // that takes and returns nothing.
  for (const Row& row :
       {Row{names::kAdDemoInterstitialButton, "INTERSTITIAL", &AdPackageDemo::ShowInterstitial, {-165, 250}},
        Row{names::kAdDemoVideoButton, "VIDEO", &AdPackageDemo::ShowVideo, {165, 250}},
        Row{names::kAdDemoBannerButton, "BANNER", &AdPackageDemo::ShowBanner, {-165, 165}},
        Row{names::kAdDemoHideBannerButton, "HIDE BANNER", &AdPackageDemo::HideBanner, {165, 165}}})
    ui_parts::textButton(scene, row.name, panel, {0.5f, 0}, row.at, kButton, row.caption, ui_parts::kFrame,
                         ui_parts::ButtonKind::Secondary)
        .onClick.add(demo, row.press);
  sky::Button& back = hud_style::dialogButton(scene, names::kAdDemoBackButton, panel, {0, 60}, {360, 66},
                                              "BACK TO THE GAME", ui_parts::kPrimary);
  back.onClick.add(demo, &AdPackageDemo::BackToGame);
  pointerScreen(panel, &back);
}
