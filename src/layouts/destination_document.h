// How a destination becomes a document: the destination codes of the menus, the line
// width of every device, the printer's left margin and the layout each code writes. The
// table run, the reports and gux-calc all take their documents from here, so gux-calc
// writes the bytes the interactive program writes to a file.
#pragma once

#include "core/text_channel.h"
#include "layouts/document.h"

namespace gux {

// Destination codes.
namespace destination {
inline constexpr int kNone = 0, kScreen = 1, kPrinter = 2, kTextFile = 3, kDelimitedFile = 4,
                     kUnlisted = 99;
}

// The width of the output channel on every device: the screen, the printer and files.
inline constexpr int kLineWidth = 132;
// The printer's left margin: what the printer is given starts in column 12.
inline constexpr int kPrinterMargin = 12;

// The layout destination `code` writes: delimited for 4, `unlisted` for 99 (the
// sensitivity table's dump), text otherwise.
Layout destination_layout(int code, Layout unlisted = Layout::kText);

// The file destination that writes `layout`: 3 for text, 4 for delimited, 99 for dump.
int file_destination(Layout layout);

// The document of a pass to destination `code` through `out`: its layout, the left margin
// (12 on the printer, 0 elsewhere) and no pauses.
Document destination_document(TextChannel& out, int code, Layout unlisted = Layout::kText);

}  // namespace gux
