// The browser opens https:// addresses only; everything else is refused with
// one error line and opens nothing.

#include "platform/browser.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"

namespace skytest {
namespace {

// The page is a std::string and not a C string because one case holds a NUL byte. The name becomes
// part of the test's name, so it must be unique and made of characters googletest accepts there.
struct PageCase {
  const char* name;
  std::string page;
  bool opens;
};

class BrowserPages : public testing::TestWithParam<PageCase> {};

// An accepted page must be recorded and logged exactly as given. A refused one must leave no
// "Opening" line behind, since nothing was opened.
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
    EXPECT_EQ(log.count("", sky::log::Level::Error), 1);
    EXPECT_EQ(log.count("Opening"), 0);
  }
}

// The NUL case passes its length, 19 characters of address plus the NUL plus 5 more, 25 in all.
// Without it the string would stop at the NUL and become a plain https address, which is accepted.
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
                    PageCase{"HttpsLaterInText", "see https://example.com", false}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// The address must appear in the warning, so the log still tells which page was wanted.
TEST(Browser, WithoutABrowserInTheRunAPageIsOnlyWarnedAbout) {
  sky::Engine engine;
  sky::log::LogCapture log;
  EXPECT_FALSE(sky::openPage(engine, "https://example.com"));
  EXPECT_EQ(log.count("https://example.com", sky::log::Level::Warn), 1);
}

TEST(Browser, TheEngineFindsItsBrowser) {
  sky::Engine engine;
  sky::Browser browser;
  // openPage is handed just the engine and reaches the browser through its services. The browser
  // is declared after the engine and destroyed before it, so it is taken out again at the end of
  // the test.
  engine.addService(browser, sky::ServicePhase::Input);
  EXPECT_TRUE(sky::openPage(engine, "https://example.com/about"));
  EXPECT_EQ(browser.opened(), std::vector<std::string>{"https://example.com/about"});
  engine.removeService(browser);
}

}  // namespace
}  // namespace skytest
