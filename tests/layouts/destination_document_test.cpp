/*
 * Pins down how a destination code becomes a document: its layout, its margin and an unset pause.
 * The codes that file_destination gives for a layout are fed back through destination_document to
 * show that the pair round-trips, and a short line is printed to show where the printer's margin
 * puts text.
 */
#include "layouts/destination_document.h"

#include <gtest/gtest.h>

#include "core/string_sink.h"

namespace gux {
namespace {

TEST(DestinationDocument, EachCodeHasItsLayoutAndMargin) {
  struct Case {
    int code;
    // Decides the layout for kUnlisted alone; the other codes override it, as the last case shows:
    // kPrinter with kDump still gives kText.
    Layout unlisted;
    Layout layout;
    int margin;
  };
  const Case cases[] = {
      {destination::kScreen, Layout::kText, Layout::kText, 0},
      {destination::kPrinter, Layout::kText, Layout::kText, 12},
      {destination::kTextFile, Layout::kText, Layout::kText, 0},
      {destination::kDelimitedFile, Layout::kDump, Layout::kDelimited, 0},
      {destination::kUnlisted, Layout::kDump, Layout::kDump, 0},
      {destination::kUnlisted, Layout::kText, Layout::kText, 0},
      {destination::kPrinter, Layout::kDump, Layout::kText, 12},
  };
  StringSink sink;
  TextChannel out(sink, kLineWidth);
  for (const Case& c : cases) {
    const Document doc = destination_document(out, c.code, c.unlisted);
    EXPECT_EQ(doc.layout, c.layout) << "code " << c.code;
    EXPECT_EQ(doc.margin, c.margin) << "code " << c.code;
    EXPECT_FALSE(doc.pause) << "code " << c.code;
  }
}

// gux-calc's --layout writes through the file destination of the layout: the document it
// gets is the one the interactive program writes to that file.
TEST(DestinationDocument, TheFileDestinationOfALayoutWritesThatLayoutWithoutAMargin) {
  for (Layout layout : {Layout::kText, Layout::kDelimited, Layout::kDump}) {
    StringSink sink;
    TextChannel out(sink, kLineWidth);
    const int code = file_destination(layout);
    EXPECT_NE(code, destination::kScreen);
    EXPECT_NE(code, destination::kPrinter);
    const Document doc = destination_document(out, code, layout);
    EXPECT_EQ(doc.layout, layout);
    EXPECT_EQ(doc.margin, 0);
  }
  EXPECT_EQ(file_destination(Layout::kText), destination::kTextFile);
  EXPECT_EQ(file_destination(Layout::kDelimited), destination::kDelimitedFile);
}

TEST(DestinationDocument, ThePrinterDocumentStartsItsColumnsAtTwelve) {
  StringSink sink;
  TextChannel out(sink, kLineWidth);
  // The margin of 12 counts from 1, so at(0) leaves 11 blanks and A is the 12th character. at(5)
  // counts from the margin too: B is the 17th character, 4 blanks after A.
  Document doc = destination_document(out, destination::kPrinter);
  doc.at(0);
  out.print("A");
  doc.at(5);
  out.print("B");
  out.line_end();
  EXPECT_EQ(sink.bytes(), std::string(11, ' ') + "A" + std::string(4, ' ') + "B\r\n");
}

}  // namespace
}  // namespace gux
