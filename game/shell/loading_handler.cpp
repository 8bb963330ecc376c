#include "shell/loading_handler.h"

#include "hud/ad_requests.h"

void LoadingHandler::onStart() { requestAd(scene(), AdRequest::HideBanner); }
