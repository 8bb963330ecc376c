/*
 * Asks for the banner to be hidden when the component starts.
 */
#include "shell/loading_handler.h"

#include "ads/ad_requests.h"

void LoadingHandler::onStart() { requestAd(scene(), AdRequest::HideBanner); }
