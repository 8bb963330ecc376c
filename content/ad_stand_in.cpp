/*
 * Adds nothing to the scene, so calling it has no effect.
 */
#include "content/ad_stand_in.h"

void buildAdsManager(sky::Scene&) {}
