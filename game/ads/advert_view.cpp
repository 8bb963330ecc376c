/*
 * Mirrors the advertising service on the game's canvas by polling it every frame. The service
 * holds what is showing; the view keeps only the numbers of the last show, banner and second it
 * drew, so texts are rewritten on a change and not each frame. Back is handled before drawing, so
 * a closed card disappears in the same update. Taps go the other way, through closeAdvert and
 * clickAdvert.
 */
#include "ads/advert_view.h"

#include <cmath>

#include <fmt/format.h>

#include "ads/ad_service.h"
#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "state/input_names.h"

namespace {

// Accepts an empty handle, and calls setActive only on a real change, so it can run every frame.
void switchTo(const sky::Handle<sky::GameObject>& o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}

}  // namespace

void AdvertView::handles(sky::HandleFields& fields) const {
  fields.required("card", card)
      .required("closeButton", closeButton)
      .optional("countdown", countdown)
      .optional("countdownFill", countdownFill)
      .optional("countdownText", countdownText)
      .optional("productName", productName)
      .optional("productTagline", productTagline)
      .optional("productArt", productArt)
      .optional("consentText", consentText)
      .required("banner", banner)
      .optional("bannerText", bannerText);
}

void AdvertView::checkSetup(sky::SetupCheck& check) const {
  if (products.empty()) check.fail("products", "is empty");
}

// Takes the products in turn by remainder: with three of them, shows 1, 2, 3 and 4 use indexes 1,
// 2, 0 and 1. The empty check also avoids a remainder by zero.
const AdvertView::Product* AdvertView::productOf(int number) const {
  if (products.empty()) return nullptr;
  return &products[static_cast<size_t>(number) % products.size()];
}

// Draws at once, as an advert may already be up when this view starts.
void AdvertView::onStart() { onUpdate(); }

void AdvertView::onUpdate() {
  const AdService* ads = engine().service<AdService>();
  // Back (Esc, a pad's Back) closes the advert as its close button does, once
  // that shows; the close lifts the cover, so the screen under it never hears it.
  const sky::Input* input = engine().service<sky::Input>();
  // The service covers the input while an advert shows, so Back has to be read through the
  // under-cover call.
  if (ads && ads->canClose() && input && input->buttonDownUnderCover(input_names::kBack)) closeAdvert();
  showCard(ads);
  showBanner(ads);
}

void AdvertView::showCard(const AdService* ads) {
  // The conditional makes a temporary copy, which the const reference keeps alive to the end of
  // the method.
  const auto& showing = ads ? ads->showing() : std::nullopt;
  switchTo(card, showing.has_value());
  if (!showing) return;

  // Show numbers start at 1, so the initial -1 never matches and the first card is filled.
  // Resetting secondsShown forces the caption to be written for each new show. The consent line is
  // also set only here, so a change of consent appears with the next card.
  if (state_->cardNumber != showing->number) {
    state_->cardNumber = showing->number;
    state_->secondsShown = -1;
    releaseFingersUnder();
    if (const Product* p = productOf(showing->number)) {
      if (productName) productName->setText(p->name);
      if (productTagline) productTagline->setText(p->tagline);
      if (productArt) productArt->setColour(p->colour);
    }
    if (consentText) consentText->setText(ads->personalised() ? kPersonalised : kNotPersonalised);
  }
  const bool video = showing->what != AdShow::Interstitial;
  switchTo(countdown, video);
  switchTo(closeButton, ads->canClose());
  if (!video) return;
  const float left = ads->countdownLeft();
  if (countdownFill) countdownFill->setFillAmount(left);
  // Rounded up, so 2.5 s left reads 3 and the finished text waits until nothing is left.
  const int seconds = static_cast<int>(std::ceil(left * ads->settings().videoSeconds));
  if (countdownText && seconds != state_->secondsShown) {
    state_->secondsShown = seconds;
    countdownText->setText(seconds > 0 ? fmt::format("VIDEO ENDS IN {}", seconds) : "VIDEO FINISHED");
  }
}

// Skips the advert's own canvas, so a finger on the card stays held, and canvases that belong to
// another engine, since the list is not asked of this one.
void AdvertView::releaseFingersUnder() {
  const sky::Canvas* own = gameObject().get<sky::Canvas>();
  // A copy: a lift may switch a screen, and a canvas with it, on or off.
  const std::vector<sky::Canvas*> canvases = sky::Canvas::activeCanvases();
  for (sky::Canvas* canvas : canvases)
    if (canvas != own && &canvas->engine() == &engine()) canvas->releaseAllFingers();
}

void AdvertView::showBanner(const AdService* ads) {
  const auto position = ads ? ads->banner() : std::nullopt;
  // A full-screen advert covers the banner.
  switchTo(banner, position.has_value() && !ads->showing());
  if (!position || !banner) return;
  // Compares the count and not the position, so a second banner at the same edge still gets its
  // own text.
  if (state_->bannerNumber == ads->bannersShown()) return;
  state_->bannerNumber = ads->bannersShown();
  if (auto* rect = banner->get<sky::RectTransform>()) {
    // One number sets anchor, pivot and direction: at the top y is 1 and the default inset gives
    // -8, at the bottom y is 0 and it gives 8, both pointing into the screen.
    const float y = *position == BannerPosition::Top ? 1.0f : 0.0f;
    rect->setAnchors({0.5f, y}, {0.5f, y});
    rect->setPivot({0.5f, y});
    rect->setAnchoredPosition({0, y > 0 ? -bannerInset : bannerInset});
  }
  if (bannerText) {
    // The added 1 shifts the choice: with three products the first banner uses index 2.
    if (const Product* p = productOf(ads->bannersShown() + 1))
      bannerText->setText(fmt::format("{}  -  {}", p->name, p->tagline));
  }
}

// Checks canClose itself, because the service's close would also accept an early one.
void AdvertView::closeAdvert() {
  AdService* ads = engine().service<AdService>();
  if (!ads || !ads->canClose()) return;
  SoundManager::click();
  ads->close();
}

void AdvertView::clickAdvert() {
  if (AdService* ads = engine().service<AdService>()) ads->click();
}
