#pragma once
// The advert stand-in's object, named "Ads_Manager", in every scene that asks
// for adverts: the ad manager with the game's application key, and on its own
// canvas over everything the advert card and the banner strip; and the
// service's settings the game runs with.

#include "ads/ad_service.h"
#include "platform/scene.h"

void buildAdsManager(sky::Scene& scene);

// How the game runs its advertising service: a full-screen advert at most once
// a minute, and none in the first two minutes of a player's first start.
AdService::Settings gameAdSettings();
