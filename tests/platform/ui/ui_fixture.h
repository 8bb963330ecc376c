#pragma once
// A scene with one canvas, and helpers to hang UI objects under it.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_rasterizer.h"
#include "platform/ui/ui_draw_list.h"

namespace skytest {

struct UiFixture : testing::Test {
  sky::Engine engine;
  sky::Canvas* canvas = nullptr;
  sky::TextRasterizer text;
  sky::UiDrawList list;

  UiFixture() {
    engine.registerScene("Ui", [this](sky::Scene& s) { canvas = &s.create("Canvas").add<sky::Canvas>(); });
    engine.loadScene("Ui");
  }
  sky::Scene& scene() { return *engine.scene(); }
  sky::GameObject& root() { return canvas->gameObject(); }

  // An object with a rectangle hanging from a point anchor (canvas units, y up).
  sky::GameObject& element(const std::string& name, sky::GameObject* parent, glm::vec2 anchor,
                           glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    sky::GameObject& o = scene().create(name, parent ? parent : &root());
    o.add<sky::RectTransform>(sky::RectTransform::Settings{.anchorMin = anchor,
                                                           .anchorMax = anchor,
                                                           .pivot = pivot,
                                                           .anchoredPosition = position,
                                                           .sizeDelta = size});
    return o;
  }
  // Centred at a point of the 1280x720 canvas, measured from its bottom-left corner.
  sky::GameObject& elementAt(const std::string& name, glm::vec2 centre, glm::vec2 size,
                             sky::GameObject* parent = nullptr) {
    return element(name, parent, {0.0f, 0.0f}, {0.5f, 0.5f}, centre, size);
  }

  const sky::UiDrawList& build(int w = 1280, int h = 720) {
    list.clear();
    canvas->buildDrawList(w, h, list, text);
    return list;
  }
};

// A point in window pixels of a 1280x720 window from canvas units (y up).
inline glm::vec2 at(float x, float y) { return {x, 720.0f - y}; }

}  // namespace skytest
