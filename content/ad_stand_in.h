#pragma once
// The advert stand-in's object, named "Ads_Manager", in every scene that asks for adverts.

#include "platform/scene.h"

void buildAdsManager(sky::Scene& scene);
