/*
 * Turns keys on the matrix screen into changes of the caller's MatrixView, or into a print or save
 * of the matrix shown. browse_matrix draws the frame once and gives browse_pages a redraw callback
 * and act, which handles one key per pass. The S save asks through ask_delimited_file, while T and
 * H share save_graph_file, which also takes a multiplier.
 */
#include "sensitivity/matrix_browser.h"

#include <algorithm>

#include "core/help_places.h"
#include "layouts/matrix_files.h"
#include "sensitivity/browse_loop.h"
#include "sensitivity/browse_screen.h"
#include "sensitivity/export_dialogs.h"
#include "sensitivity/matrix_display.h"

namespace gux {

namespace {

void save_graph_file(App& app, const MatrixPage& page, bool graph) {
  const GraphFileAnswer answer =
      ask_graph_file(app, graph ? "Save the matrix (Perspective 3D Junior Delimited ASCII format)"
                                : "Save the matrix (Hardvard Graphics Delimited ASCII format)");
  // A name of blanks alone counts as none. It has to be caught here, before a file name is made
  // from it, because write_export_file turns away only an empty string.
  if (without_trailing_blanks(answer.name).empty()) return;
  const std::string name = graph ? graph_matrix_file_name(answer.name) : answer.name;
  // Capturing by reference is sound because the writer runs inside this call, while answer and
  // page still exist.
  write_export_file(app, name, [&](TextChannel& out) {
    if (graph) {
      write_graph_matrix_file(out, page, answer.multiplier);
    } else {
      write_plain_matrix_file(out, page, answer.multiplier);
    }
  });
}

// Acts on one key; false for Esc.
bool act(App& app, const SensitivityMatrix& matrix, MatrixView& view, Key key) {
  const MatrixPage page{app.data.title, app.labels, matrix, view};
  if (key.is_char(ascii::kEsc)) return false;
  // Comes before the block for extended keys, which returns for every one of them and would
  // swallow the paging keys.
  if (const auto m = paged_number(key, view.matrix)) {
    view.matrix = *m;
    return true;
  }
  // The arrows move the comparison cell within 1 to kGridSteps without wrapping: Left in column 1
  // gives max(0, 1) = 1. They do so even while the comparison is off, so C later shows the cell
  // where they left it.
  if (key.extended) {
    switch (key.code) {
      case scan::kUp:
        view.row = std::max(view.row - 1, 1);
        break;
      case scan::kDown:
        view.row = std::min(view.row + 1, kGridSteps);
        break;
      case scan::kLeft:
        view.column = std::max(view.column - 1, 1);
        break;
      case scan::kRight:
        view.column = std::min(view.column + 1, kGridSteps);
        break;
      default:
        break;
    }
    return true;
  }
  switch (key_letter(key)) {
    case 'P':
      print_page(app, 19, "Printing the matrix ...",
                 [&](TextChannel& out) { write_matrix_printout(out, page); });
      break;
    case 'L':
      show_result_list(app.screen, app.labels, " The available matrixes are: ");
      break;
    case 'G':
      view.matrix = ask_go_number(app.screen, "Enter matrix number to go (1-69): ", view.matrix);
      break;
    case 'C':
      view.comparison = !view.comparison;
      break;
    case 'S': {
      const std::string name =
          ask_delimited_file(app, 19, "Matrix to be saved (delimited ASCII format): ");
      write_export_file(app, name,
                        [&](TextChannel& out) { write_delimited_matrix_file(out, page); });
      break;
    }
    case 'T':
      save_graph_file(app, page, true);
      break;
    case 'H':
      save_graph_file(app, page, false);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

void browse_matrix(App& app, const SensitivityMatrix& matrix, MatrixView& view) {
  draw_matrix_frame(app.screen);
  browse_pages(
      app, help::HelpScreen::kMatrix, [&] { draw_matrix(app.screen, app.labels, matrix, view); },
      [&](Key key) { return act(app, matrix, view, key); });
}

}  // namespace gux
