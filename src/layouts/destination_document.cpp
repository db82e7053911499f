/*
 * Translates between destination codes and layouts, and builds an unpaused document for a code.
 */
#include "layouts/destination_document.h"

namespace gux {

Layout destination_layout(int code, Layout unlisted) {
  if (code == destination::kDelimitedFile) return Layout::kDelimited;
  if (code == destination::kUnlisted) return unlisted;
  return Layout::kText;
}

// Code 99 leads back to the dump only if destination_layout gets kDump as `unlisted`; with its
// default it gives text.
int file_destination(Layout layout) {
  switch (layout) {
    case Layout::kDelimited:
      return destination::kDelimitedFile;
    case Layout::kDump:
      return destination::kUnlisted;
    case Layout::kText:
      break;
  }
  return destination::kTextFile;
}

Document destination_document(TextChannel& out, int code, Layout unlisted) {
  return Document{out,
                  destination_layout(code, unlisted),
                  code == destination::kPrinter ? kPrinterMargin : 0,
                  {}};
}

}  // namespace gux
