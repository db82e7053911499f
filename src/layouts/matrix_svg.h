// The sensitivity matrix as an SVG heat map: the view's 8 x 8 cells coloured by value,
// each with its value, the column values above and the row values beside the grid, the
// inputs' labels and a colour scale. Predicted values run from the smallest cell (dark)
// to the largest (light); with the comparison switch on the percentages run from blue
// through white (the comparison cell, outlined) to red, symmetric about zero.
#pragma once

#include <string>

#include "layouts/matrix_files.h"

namespace gux {

// Where the cells lie, in pixels: cell (j, i) from kMatrixGridLeft + (j - 1) x
// kMatrixCellWidth across and kMatrixGridTop + (i - 1) x kMatrixCellHeight down.
inline constexpr double kMatrixGridLeft = 170;
inline constexpr double kMatrixGridTop = 140;
inline constexpr double kMatrixCellWidth = 88;
inline constexpr double kMatrixCellHeight = 40;

// The whole picture: a self-contained SVG document in UTF-8.
std::string matrix_svg(const MatrixPage& page);

}  // namespace gux
