// The matrix as it leaves the matrix screen: the delimited matrix file for spreadsheets,
// the graph matrix file and the plain matrix file for graphing packages, and the print
// layout. Each writes the values the view shows.
#pragma once

#include <string>

#include "analyses/sensitivity_matrix.h"
#include "core/labels.h"
#include "core/text_channel.h"

namespace gux {

// What every matrix writer reads: the report title, the labels, the matrix and its view.
struct MatrixPage {
  const std::string& title;
  const LabelTables& labels;
  const SensitivityMatrix& matrix;
  const MatrixView& view;
};

// "Predicted Values", or with the switch on "Comparison in Percentage with Cell (", the
// comparison cell's row value and column value, each rounded to 1 decimal as a plain
// number string, joined by " , " and closed by " )".
std::string matrix_comparison_caption(const SensitivityMatrix& matrix, const MatrixView& view);

// The name the graph matrix file is written under: the typed name without its trailing
// blanks, then ".DAT" (SURF gives SURF.DAT, SURF.PRN gives SURF.PRN.DAT).
std::string graph_matrix_file_name(const std::string& typed);

// The 21 lines of the delimited matrix file.
void write_delimited_matrix_file(TextChannel& out, const MatrixPage& page);

// The 22 lines of the graph matrix file: a heading of five lines, the grid, and the
// trailer naming where the package finds each part. A multiplier other than 0 scales the
// cells (not the row and column values), in double precision: a product beyond single
// precision is written in the exponent form, never a failure.
void write_graph_matrix_file(TextChannel& out, const MatrixPage& page, float multiplier);

// The nine lines of the plain matrix file: the column values and the eight rows, the
// cells scaled as in the graph file.
void write_plain_matrix_file(TextChannel& out, const MatrixPage& page, float multiplier);

// The print layout: 25 lines from column 12 on and a form feed.
void write_matrix_printout(TextChannel& out, const MatrixPage& page);

}  // namespace gux
