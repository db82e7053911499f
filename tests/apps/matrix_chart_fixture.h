// The matrix and chart commands' fixture: their command lines, and the matrix and chart
// the screens would hold for the saved data set.
#pragma once

#include <string>
#include <vector>

#include "analyses/sensitivity_chart.h"
#include "analyses/sensitivity_matrix.h"
#include "apps/gux_calc_fixture.h"
#include "core/language_file.h"
#include "core/string_sink.h"
#include "core/text_channel.h"

namespace gux::calc_test {

class GuxCalcMatrix : public GuxCalc {
 protected:
  // The roughness (list number 1, V(4)) over columns 2 to 16 and the uphill grade (list
  // number 2, V(5)) over rows 0 to 7.
  const std::vector<std::string> kMatrix = {"matrix",    "ROAD.GUX", "--lang", "xx",
                                            "--columns", "1:2:16",   "--rows", "2:0:7"};
  // The roughness over the steps 2 to 12.
  const std::vector<std::string> kChart = {"chart", "ROAD.GUX",   "--lang",
                                           "xx",    "--variable", "1:2:12"};

  static std::vector<std::string> plus(std::vector<std::string> args,
                                       const std::vector<std::string>& extra) {
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }

  // The matrix and chart the screens would hold for the saved data set.
  SensitivityMatrix loaded_matrix(DataSet& loaded) const {
    apply_loaded_data(loaded, parse_data_file(file_bytes_));
    SensitivityMatrix m = matrix_grid({4, 2, 16}, {5, 0, 7});
    compute_matrix(m, loaded);
    return m;
  }
  SensitivityChart loaded_chart(DataSet& loaded) const {
    apply_loaded_data(loaded, parse_data_file(file_bytes_));
    SensitivityChart chart = chart_steps({4, 2, 12});
    compute_chart(chart, loaded);
    return chart;
  }

  template <typename Write>
  static std::string written(Write write) {
    StringSink sink;
    TextChannel channel(sink, 132);
    write(channel);
    return sink.bytes();
  }

  LabelTables labels() const { return read_language_file(dir_ / "GUX.XX"); }
};

}  // namespace gux::calc_test
