// The pieces of the SVG pictures: lengths and text.
#include "layouts/svg_document.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace gux {
namespace {

// Each value is compared as exact text, so rounding shows: 54.545454 goes up to 54.55 and
// 685.454545 down to 685.45. A value that rounds to zero must lose its sign too, so -0.004 gives 0
// and not -0. Infinity and NaN have no decimal form and also give 0.
TEST(SvgDocument, LengthsHaveAtMostTwoDecimalsAndNoTrailingZeros) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{300, "300"},
               {12.5, "12.5"},
               {54.545454, "54.55"},
               {685.454545, "685.45"},
               {-3, "-3"},
               {-0.004, "0"},
               {0.004, "0"},
               {0.005, "0.01"},
               {1e6, "1000000"},
               {std::numeric_limits<double>::infinity(), "0"},
               {std::numeric_limits<double>::quiet_NaN(), "0"}};
  for (const auto& c : cases) EXPECT_EQ(svg_length(c.value), c.text) << c.value;
}

TEST(SvgDocument, TextIsUtf8WithTheXmlSpecialsEscapedAndNoOuterBlanks) {
  const struct {
    std::string cp437;
    const char* text;
  } cases[] = {
      {"  a < b & c > d  ", "a &lt; b &amp; c &gt; d"},
      {"\"quoted\" 'single'", "&quot;quoted&quot; &apos;single&apos;"},
      {"caf\x82 \xfd", "caf\xc3\xa9 \xc2\xb2"},                // code page 437 letters
      {std::string("a\x01") + '\0' + "b", "a\xe2\x98\xba b"},  // a smiley; code 0 a blank
      {"   ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(svg_text(c.cp437), c.text) << c.cp437;
  // The attribute string goes in as it stands, quotes included, while the text is trimmed and
  // escaped: " A&B " becomes A&amp;B.
  EXPECT_EQ(svg_text_element(1.5, 2, "class=\"x\"", " A&B "),
            "<text x=\"1.5\" y=\"2\" class=\"x\">A&amp;B</text>\n");
  EXPECT_EQ(svg_text_element(1, 2, "", "  "), "");  // no empty elements
}

}  // namespace
}  // namespace gux
