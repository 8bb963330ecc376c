/*
 * Steps the display's quality, window mode, size, frame cap and vsync through their choices, one
 * step per tap. Each tap handler hands change() two callables, one that edits a copy of the
 * display's current mode and one that saves the result to the prefs. show() then writes the labels
 * and keeps the mode in shown_, which onUpdate compares with the display's mode to notice changes
 * made elsewhere.
 */
#include "menus/graphics_settings.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "state/display_prefs.h"

namespace {

constexpr std::array<std::string_view, 3> kQualities{"low", "standard", "high"};

// The choice after `current` in `choices`, the first when `current` is not among them.
template <class T, size_t N>
T nextOf(const std::array<T, N>& choices, const T& current) {
  // Steps wrap round: in kWindowSizes 1920 x 1080 gives 2560 x 1440, the last entry 2560 x 1080
  // gives 1280 x 720, and so does an unlisted 1000 x 700.
  const auto at = std::find(choices.begin(), choices.end(), current);
  return at == choices.end() || at + 1 == choices.end() ? choices.front() : *(at + 1);
}

std::string upper(std::string_view text) {
  std::string out(text);
  // Taking unsigned char matters: std::toupper is undefined for negative values, which a plain
  // char can hold.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return out;
}

void setText(sky::Handle<sky::Text>& text, std::string value) {
  if (text) text->setText(std::move(value));
}

}  // namespace

void GraphicsSettings::handles(sky::HandleFields& fields) const {
  fields.required("settingsDialogue", settingsDialogue, sky::kSceneWide)
      .required("qualityValue", qualityValue)
      .required("displayValue", displayValue)
      .required("windowSizeValue", windowSizeValue)
      .required("frameCapValue", frameCapValue)
      .required("vsyncValue", vsyncValue);
}

// Warns on a null display, so only taps go through here; onEnable and onUpdate ask the engine
// directly and stay silent, which avoids a log line every frame.
sky::Display* GraphicsSettings::display() {
  sky::Display* d = engine().service<sky::Display>();
  if (!d) sky::log::warn("Graphics settings: no display to change");
  return d;
}

void GraphicsSettings::onEnable() {
  if (const sky::Display* d = engine().service<sky::Display>()) show(d->mode());
}

// The display may change under the open page (F11).
void GraphicsSettings::onUpdate() {
  // Compares the whole mode, so the labels are rebuilt only when something differs, including when
  // the display settles on another mode than a tap asked for.
  if (const sky::Display* d = engine().service<sky::Display>(); d && !(d->mode() == shown_)) show(d->mode());
}

void GraphicsSettings::show(const sky::DisplayMode& mode) {
  shown_ = mode;
  setText(qualityValue, upper(mode.quality));
  setText(displayValue, mode.fullscreen ? "FULL SCREEN" : "WINDOW");
  setText(windowSizeValue, fmt::format("{} x {}", mode.width, mode.height));
  // A cap of 0 means no limit, so it gets a word instead of "0 FPS"; 60 shows as "60 FPS".
  setText(frameCapValue,
          mode.frameCap == 0 ? std::string("UNLIMITED") : fmt::format("{} FPS", mode.frameCap));
  setText(vsyncValue, mode.vsync ? "ON" : "OFF");
}

template <class Change, class Save>
void GraphicsSettings::change(Change change, Save save) {
  SoundManager::click();
  sky::Display* d = display();
  if (!d) return;
  // Starts from the display's live mode, not shown_, so the settings this tap leaves alone keep
  // their current values.
  sky::DisplayMode mode = d->mode();
  change(mode);
  d->setMode(mode);
  save(engine().prefs(), mode);
  show(mode);
}

void GraphicsSettings::QualityClicked() {
  change(
      [](sky::DisplayMode& m) { m.quality = std::string(nextOf(kQualities, std::string_view(m.quality))); },
      saveQuality);
}

void GraphicsSettings::DisplayClicked() {
  change([](sky::DisplayMode& m) { m.fullscreen = !m.fullscreen; }, saveFullscreen);
}

void GraphicsSettings::WindowSizeClicked() {
  change(
      [](sky::DisplayMode& m) {
        const glm::ivec2 next = nextOf(kWindowSizes, glm::ivec2(m.width, m.height));
        m.width = next.x;
        m.height = next.y;
      },
      saveWindowSize);
}

void GraphicsSettings::FrameCapClicked() {
  change([](sky::DisplayMode& m) { m.frameCap = nextOf(DisplayPrefs::kFrameCaps, m.frameCap); },
         saveFrameCap);
}

void GraphicsSettings::VsyncClicked() {
  change([](sky::DisplayMode& m) { m.vsync = !m.vsync; }, saveVsync);
}

void GraphicsSettings::BackButtonClicked() {
  SoundManager::click();
  sky::setActive(settingsDialogue, true);
  gameObject().setActive(false);
}
