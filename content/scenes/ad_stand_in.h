#pragma once
// The advert stand-in's object, named "Ads_Manager", in every scene that asks
// for adverts: the ad manager with the game's application key, and on its own
// canvas over everything the advert card and the banner strip.

#include "platform/scene.h"

void buildAdsManager(sky::Scene& scene);
