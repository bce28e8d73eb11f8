// The page's services that do not need a page: which addresses the browser service opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/web_services.h"

namespace morvane::web {
namespace {

// window.open of a javascript: or data: address would run script in the game's own page; only
// web addresses and the page's own pages (plain relative paths) may be opened.
TEST(WebBrowserTest, OpensWebAddressesAndThePagesOwnPagesOnly) {
  struct Case {
    std::string url;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"https://morvane.example/privacy", true},
      {"http://morvane.example/walkthrough/level1", true},
      {"HTTPS://MORVANE.EXAMPLE/", true},
      {"walkthrough/level1.html", true},
      {"", false},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"data:text/html,<p>x</p>", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"http://", false},
      {"/etc/passwd", false},
      {"//elsewhere.example/x", false},
      {"../outside.html", false},
      {"walkthrough/../../outside.html", false},
      {"walkthrough\\level1.html", false},
      {"https://morvane.example/a b", false},
      {"https://morvane.example/a\nb", false},
      {std::string("https://morvane.example/") + std::string(3000, 'a'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(WebBrowser::acceptable(c.url), c.opens) << c.url;
}

}  // namespace
}  // namespace morvane::web
