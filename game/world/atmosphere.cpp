/*
 * Copies this object's settings into the shared renderer on enable, so values changed later show
 * only after the next enable.
 */
#include "world/atmosphere.h"

#include "platform/engine.h"
#include "platform/render/renderer.h"

void Atmosphere::onEnable() {
  if (auto* renderer = engine().service<sky::Renderer>()) {
    renderer->fog = {.enabled = true, .colour = hazeColour, .start = hazeStart, .end = hazeEnd};
    renderer->sky.enabled = skyGradient;
    renderer->sky.zenithColour = zenithColour;
    renderer->sky.cloudCover = cloudCover;
  }
}

void Atmosphere::onDisable() {
  if (auto* renderer = engine().service<sky::Renderer>()) {
    // Only the switches are cleared; the colours and distances stay in the renderer.
    renderer->fog.enabled = false;
    renderer->sky.enabled = false;
  }
}
