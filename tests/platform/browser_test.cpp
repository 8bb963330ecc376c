// The browser opens https:// addresses of at most 2 KB only; everything else is
// refused with one short error line and opens nothing.

#include "platform/browser.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"

namespace skytest {
namespace {

// Addresses go through Browser::open directly, and through openPage, which looks for a browser
// among the engine's services. The tests check the returned result together with the captured log
// and, where a browser exists, its list of opened pages, so a refusal has to be reported as well
// as returned. The table covers scheme, host, forbidden characters and length, and the tests after
// it cover runs with and without a registered browser.
struct PageCase {
  const char* name;
  std::string page;
  bool opens;
};

class BrowserPages : public testing::TestWithParam<PageCase> {};

TEST_P(BrowserPages, OpensOnlySecureAddresses) {
  const PageCase& c = GetParam();
  sky::Browser browser;
  sky::log::LogCapture log;
  EXPECT_EQ(browser.open(c.page), c.opens);
  if (c.opens) {
    ASSERT_EQ(browser.opened().size(), 1u);
    EXPECT_EQ(browser.opened().front(), c.page);
    EXPECT_TRUE(log.contains("Opening " + c.page));
    EXPECT_EQ(log.count("", sky::log::Level::Error), 0);
  } else {
    EXPECT_TRUE(browser.opened().empty());
    ASSERT_EQ(log.count("", sky::log::Level::Error), 1);
    EXPECT_EQ(log.count("Opening"), 0);
    // The refused text may be 200 KB long or made entirely of line breaks, so the message must
    // shorten what it quotes and escape control characters to stay on one short line.
    const std::string& line = log.lines().back().text;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_LT(line.size(), 400u) << line;  // a control character shows as up to four
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrowserPages,
    testing::Values(PageCase{"StorePage", "https://play.google.com/store/apps/details?id=a.b", true},
                    PageCase{"HostOnly", "https://example.com", true},
                    PageCase{"PlainHttp", "http://example.com", false},
                    PageCase{"ScriptScheme", "javascript:alert(1)", false},
                    PageCase{"LocalFile", "file:///etc/passwd", false},
                    PageCase{"SchemeInCapitals", "HTTPS://example.com", false},
                    PageCase{"NoHost", "https://", false},
                    PageCase{"PathWithoutHost", "https:///path", false}, PageCase{"Empty", "", false},
                    PageCase{"SpaceInside", "https://example.com/a b", false},
                    PageCase{"LineBreakAtEnd", "https://example.com\n", false},
                    PageCase{"NulInside", std::string("https://example.com\0.evil", 25), false},
                    PageCase{"HttpsLaterInText", "see https://example.com", false},
                    PageCase{"LongestAddress", "https://example.com/" + std::string(2048 - 20, 'a'), true},
                    PageCase{"PastTheLongest", "https://example.com/" + std::string(2049 - 20, 'a'), false},
                    PageCase{"FloodOfText", "https://example.com/" + std::string(200 * 1024, 'a'), false},
                    PageCase{"FloodOfBadText", std::string(200 * 1024, '\n'), false}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// A missing browser is a warning rather than an error: the address itself is fine, and the caller
// learns from the false result that nothing opened.
TEST(Browser, WithoutABrowserInTheRunAPageIsOnlyWarnedAbout) {
  sky::Engine engine;
  sky::log::LogCapture log;
  EXPECT_FALSE(sky::openPage(engine, "https://example.com"));
  EXPECT_EQ(log.count("https://example.com", sky::log::Level::Warn), 1);
}

// A page no browser would open is refused before anything else, with or without a browser in
// the run.
TEST(Browser, AnAddressOver2KbIsRefusedWithoutABrowserToo) {
  sky::Engine engine;
  sky::log::LogCapture log;
  EXPECT_FALSE(sky::openPage(engine, "https://example.com/" + std::string(200 * 1024, 'a')));
  // The refusal appears and the missing-browser message does not, which fixes the order inside
  // openPage: the address is checked before a browser is looked up.
  ASSERT_EQ(log.count("refused", sky::log::Level::Error), 1);
  EXPECT_EQ(log.count("No browser"), 0);
  EXPECT_LT(log.lines().back().text.size(), 400u);
}

TEST(Browser, TheEngineFindsItsBrowser) {
  sky::Engine engine;
  sky::Browser browser;
  engine.addService(browser, sky::ServicePhase::Input);
  EXPECT_TRUE(sky::openPage(engine, "https://example.com/about"));
  // Comparing the whole list also proves the page was opened once, not twice.
  EXPECT_EQ(browser.opened(), std::vector<std::string>{"https://example.com/about"});
  // Declared after the engine, the browser is destroyed first, so it is taken out of the services
  // while both are still alive.
  engine.removeService(browser);
}

}  // namespace
}  // namespace skytest
