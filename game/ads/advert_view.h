#pragma once
// What the player sees of the advertising service: it shows the card while a
// full-screen advert is on (the close control once the advert may be closed,
// the countdown bar for a video) and the banner strip while a banner is up, at
// the top or the bottom, and no card covers it. The close control and the card itself are bound to
// closeAdvert and clickAdvert; Back (Esc, a pad's Back) closes too, once the close control shows. Each show
// names one of `products` in turn. When a card comes up, the fingers held on the canvases under it are let
// go: lifting one under the card presses nothing (no key reaches them either: the service covers the input).
// Without the service nothing shows.

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/setup_check.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class AdService;

class AdvertView : public sky::Component {
 public:
  struct Product {
    std::string name;
    std::string tagline;
    glm::vec4 colour{1.0f};
  };

  sky::Handle<sky::GameObject> card;
  sky::Handle<sky::GameObject> closeButton;
  sky::Handle<sky::GameObject> countdown;  // the video's bar and its caption
  sky::Handle<sky::Image> countdownFill;
  sky::Handle<sky::Text> countdownText;
  sky::Handle<sky::Text> productName;
  sky::Handle<sky::Text> productTagline;
  sky::Handle<sky::Image> productArt;  // tinted in the product's colour
  sky::Handle<sky::Text> consentText;  // whether the advert is personalised, as the player chose
  sky::Handle<sky::GameObject> banner;
  sky::Handle<sky::Text> bannerText;
  static constexpr const char* kPersonalised = "PERSONALISED ADVERT - YOU GAVE YOUR CONSENT";
  static constexpr const char* kNotPersonalised = "NON-PERSONALISED ADVERT - NO CONSENT GIVEN";
  float bannerInset = 8;  // canvas units between the banner and the screen's edge
  std::vector<Product> products;

  void closeAdvert();
  void clickAdvert();

  void handles(sky::HandleFields& fields) const override;
  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  // Both read the run's advertising service, or null without one.
  void showCard(const AdService* ads);
  void showBanner(const AdService* ads);
  const Product* productOf(int number) const;
  void releaseFingersUnder();

  struct State {
    int cardNumber = -1;  // the show the card was last filled for
    int bannerNumber = -1;
    int secondsShown = -1;
  };
  sky::Fresh<State> state_;
};
