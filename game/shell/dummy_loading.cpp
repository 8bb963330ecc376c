/*
 * Suspends for kDelay, then requests kNextScene as a background load.
 */
#include "shell/dummy_loading.h"

#include "platform/engine.h"

sky::Sequence dummyLoading::DelayInLoading() {
  co_await sky::wait(kDelay);
  engine().loadSceneInBackground(kNextScene);
}
