/*
 * Builds the object that shows made-up adverts: a banner strip at the top of the screen and a
 * full-screen card with a product sheet, a countdown and a close button. buildAdsManager creates
 * the AdvertView first, and the builders then fill in its pointers to the texts, images and
 * objects it works on. Banner, card and close button all start switched off, while the root with
 * its AdManager and view stays on.
 */
#include "content/scenes/ad_stand_in.h"

#include "ads/ad_manager.h"
#include "ads/ad_requests.h"
#include "ads/advert_view.h"
#include "content/hud/ui_parts.h"
#include "content/menus/menu_screens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "state/menu_names.h"

namespace {

using namespace ui_parts;

// The game's account with the advertising service.
constexpr const char* kAppKey = "5ca7624526f21effe005b4e9d8092433c19b3dc5c96cdfd5";

constexpr glm::vec4 kCardShade{0.015f, 0.02f, 0.035f, 0.97f};
constexpr glm::vec4 kTagFill{0.16f, 0.12f, 0.04f, 0.95f};
constexpr glm::vec2 kSheet{860, 420};
constexpr glm::vec2 kBanner{780, 58};
constexpr float kBannerInset = 8;  // between the banner and the screen's edge

// Made-up products, shown in turn; a card is plainly an advert, never the game.
std::vector<AdvertView::Product> products() {
  // The entries are filled by position: name, tagline, then the colour of the picture. A change to
  // the order of AdvertView::Product's fields has to be matched here.
  return {
      {"NIMBUS ENERGY", "The drink that keeps pilots flying.", {0.25f, 0.72f, 1.0f, 1}},
      {"TURBO TOAST 3000", "Breakfast ready in 0.8 seconds.", {1.0f, 0.55f, 0.2f, 1}},
      {"CITYCAB", "A ride across the city, day or night.", {1.0f, 0.8f, 0.25f, 1}},
      {"PIXEL PETS", "Adopt a robot puppy today!", {0.3f, 0.88f, 0.42f, 1}},
      {"SKYLINE BANK", "Your coins, safe as a shield.", {0.72f, 0.5f, 1.0f, 1}},
  };
}

// A small gold tag that says what this is.
void adTag(sky::Scene& scene, sky::GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  // Frame and caption stretch over the tag, so the size passed in is all that differs between the
  // banner's tag and the card's.
  sky::GameObject& tag = element(scene, "AdTag", parent, anchor, position, size);
  tag.add<sky::Image>(roundedImage(kTagFill, 8));
  stretched(scene, "Frame", tag).add<sky::Image>(roundedFrameImage(kGold, 8));
  label(stretched(scene, "Caption", tag), "AD", kCaptionSize, sky::TextAlignment::MiddleCentre)
      .setColour(kGold);
}

// The pivot is moved to the top edge, so the inset is measured to the strip's top and not its
// centre: it covers 8 to 66 units below the screen's edge. The text is 780 - 110 = 670 wide and
// shifted 30 to the right, so it starts 85 from the strip's left end, clear of the tag that ends
// at 64.
void buildBanner(sky::Scene& scene, sky::GameObject& root, AdvertView& view) {
  sky::GameObject& strip = element(scene, menu_names::kBanner, root, {0.5f, 1}, {0, -kBannerInset}, kBanner);
  strip.get<sky::RectTransform>()->setPivot({0.5f, 1});
  panelLook(scene, strip, {0.06f, 0.07f, 0.1f, 0.96f}, {kGold.r, kGold.g, kGold.b, 0.8f}, 10);
  adTag(scene, strip, {0, 0.5f}, {38, 0}, {52, 32});
  view.bannerText = &label(element(scene, "BannerText", strip, {0.5f, 0.5f}, {30, 0}, {kBanner.x - 110, 40}),
                           "", kCaptionSize + 2, sky::TextAlignment::MiddleLeft);
  view.banner = &strip;
  // The view gets the same inset the strip was placed with, so the two agree as long as both come
  // from kBannerInset.
  view.bannerInset = kBannerInset;
  strip.setActive(false);
}

// Placed from the sheet's height so that it stays below the sheet: its centre is at -420 / 2 - 70
// = -280 and its top at -245, while the sheet, raised by 20, ends at -190. A taller sheet pushes
// it down.
void buildCountdown(sky::Scene& scene, sky::GameObject& card, AdvertView& view) {
  sky::GameObject& group =
      element(scene, "Countdown", card, {0.5f, 0.5f}, {0, -kSheet.y / 2 - 70}, {640, 70});
  view.countdownText = &label(element(scene, "CountdownText", group, {0.5f, 1}, {0, -14}, {640, 28}), "",
                              kCaptionSize + 1, sky::TextAlignment::MiddleCentre);
  view.countdownText->setColour(kTextDim);
  sky::GameObject& track = element(scene, "Track", group, {0.5f, 0}, {0, 16}, {640, 18});
  track.add<sky::Image>(roundedImage(kWell, 9));
  stretched(scene, "Frame", track)
      .add<sky::Image>(roundedFrameImage({kFrame.r, kFrame.g, kFrame.b, 0.6f}, 9));
  auto& fill = stretched(scene, "Fill", track, {3, 3}, {3, 3}).add<sky::Image>(roundedImage(kGold, 6));
  // The settings are a copy, so the horizontal fill takes effect only once they are handed back
  // with setSettings. Changing the copy keeps the rounded look that roundedImage gave.
  sky::Image::Settings s = fill.settings();
  s.fillMethod = sky::UiFillMethod::Horizontal;
  fill.setSettings(s);
  view.countdownFill = &fill;
  view.countdown = &group;
}

// The sheet is laid out in two columns measured from its left edge. The picture is centred at 190,
// its ring ending at 315; name, tagline and button all begin at 330, for example 580 - 500 / 2 for
// the name and 470 - 280 / 2 for the button. Moving one means moving the others.
void buildSheet(sky::Scene& scene, sky::GameObject& card, AdvertView& view) {
  sky::GameObject& sheet = panel(scene, "Sheet", card, {0.5f, 0.5f}, {0, 20}, kSheet, kPanel, kFrame, 18);
  // The product's picture: a lit disc in its colour inside a ring.
  element(scene, "ArtRing", sheet, {0, 0.5f}, {190, 0}, {250, 250})
      .add<sky::Image>(sky::Image::Settings{.colour = {kFrame.r, kFrame.g, kFrame.b, 0.5f},
                                            .raycastTarget = false,
                                            .texture = disc(256, 0.9f)});
  view.productArt = &element(scene, "Art", sheet, {0, 0.5f}, {190, 0}, {210, 210})
                         .add<sky::Image>(sky::Image::Settings{.raycastTarget = false, .texture = litDisc()});
  label(element(scene, "ArtCaption", sheet, {0, 0.5f}, {190, 0}, {210, 60}), "NEW!", kTitleSize,
        sky::TextAlignment::MiddleCentre)
      .setColour({0.06f, 0.07f, 0.1f, 1});
  view.productName = &outlinedLabel(element(scene, "ProductName", sheet, {0, 0.5f}, {580, 90}, {500, 60}), "",
                                    kTitleSize, sky::TextAlignment::MiddleLeft);
  view.productTagline = &label(element(scene, "Tagline", sheet, {0, 0.5f}, {580, 30}, {500, 40}), "",
                               kBodySize, sky::TextAlignment::MiddleLeft);
  view.productTagline->setColour(kTextDim);
  // What a real advert would ask for; here it only looks the part.
  sky::GameObject& cta = element(scene, "CallToAction", sheet, {0, 0.5f}, {470, -70}, {280, 66});
  // It gets no sky::Button of its own; clicks on the advert are handled by the button on the card.
  cta.add<sky::Image>(roundedImage(kPrimary, 14));
  stretched(scene, "Frame", cta).add<sky::Image>(roundedFrameImage({0.55f, 1, 0.65f, 0.9f}, 14));
  label(stretched(scene, "Caption", cta), "GET IT NOW", kBodySize + 2, sky::TextAlignment::MiddleCentre);
  label(element(scene, "Disclaimer", sheet, {0.5f, 0}, {0, 26}, {kSheet.x - 60, 24}),
        "A made-up product. The game has no real adverts.", kCaptionSize - 2,
        sky::TextAlignment::MiddleCentre)
      .setColour({kTextDim.r, kTextDim.g, kTextDim.b, 0.7f});
}

void buildCard(sky::Scene& scene, sky::GameObject& root, AdvertView& view) {
  sky::GameObject& card = stretched(scene, menu_names::kAdvert, root);
  // The whole card catches every finger, so nothing under it is pressed; a tap
  // on it is a tap on the advert.
  card.add<sky::Image>(sky::Image::Settings{.colour = kCardShade, .raycastTarget = true});
  card.add<sky::Button>(sky::Button::Settings{.pressedColour = glm::vec4(1.0f)})
      .onClick.add(view, &AdvertView::clickAdvert);
  adTag(scene, card, {0, 1}, {56, -44}, {60, 36});
  label(element(scene, "Heading", card, {0.5f, 1}, {0, -44}, {600, 40}), "ADVERTISEMENT", kHeadingSize,
        sky::TextAlignment::MiddleCentre)
      .setColour(kGold);
  view.consentText = &label(element(scene, "Consent", card, {0.5f, 1}, {0, -80}, {700, 24}), "",
                            kCaptionSize - 1, sky::TextAlignment::MiddleCentre);
  view.consentText->setColour(kTextDim);
  buildSheet(scene, card, view);
  buildCountdown(scene, card, view);
  sky::Button& close = textButton(scene, menu_names::kAdvertCloseButton, card, {1, 1}, {-110, -44}, {170, 60},
                                  "CLOSE", kFrame, ButtonKind::Secondary);
  close.onClick.add(view, &AdvertView::closeAdvert);
  // Switched off separately from the card, so showing the card does not bring up the close button;
  // that takes a second switch through view.closeButton.
  close.gameObject().setActive(false);
  view.closeButton = &close.gameObject();
  view.card = &card;
  card.setActive(false);
}

}  // namespace

void buildAdsManager(sky::Scene& scene) {
  sky::GameObject& root = scene.create(kAdsManagerName);
  root.add<AdManager>().appKey = kAppKey;
  sky::Canvas::Settings canvas = canvasSettings();
  // A canvas of its own with its own sort order lets the adverts lie over the scene's other
  // canvases without changing them.
  canvas.sortOrder = menu_layers::kAdvert;
  root.add<sky::Canvas>(canvas);
  auto& view = root.add<AdvertView>();
  view.products = products();
  buildBanner(scene, root, view);
  buildCard(scene, root, view);
}

// For example, on a first start an advert asked for after 90 seconds is held back; if one shows at
// 130 seconds, the next can come at 190 at the earliest.
AdService::Settings gameAdSettings() {
  return AdService::Settings{.minSecondsBetween = 60, .firstStartQuietSeconds = 120};
}
