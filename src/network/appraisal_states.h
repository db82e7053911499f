// The states of one section for the appraisal: the base's row set over each vehicle's data
// set, and each alternative's row over the base's (its inputs, length, traffic and
// appraisal cells win where it gives them), with each vehicle's traffic growth. The same
// for every row source: the file reader and column arrays.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "network/appraisal_cells.h"
#include "network/appraisal_options.h"
#include "network/appraisal_section.h"
#include "network/section_costing.h"
#include "network/sections_csv.h"

namespace gux {

// One file's part of a section: its columns, its row and its appraisal cells.
struct StateSource {
  const SectionColumns* columns = nullptr;
  const SectionRow* row = nullptr;
  const AppraisalCells* cells = nullptr;
};

class AppraisalStates {
 public:
  // `vehicle_names` are the names of aadt.NAME columns, one for each of `vehicles`.
  AppraisalStates(const std::vector<SectionVehicle>& vehicles,
                  const std::vector<std::string>& vehicle_names, const AppraisalOptions& options);

  // The states of a section: the base first, then each alternative.
  std::span<const AppraisalState> build(const StateSource& base,
                                        std::span<const StateSource> alternatives);

 private:
  const std::vector<SectionVehicle>& vehicles_;
  std::optional<double> every_growth_;
  std::vector<std::optional<double>> vehicle_growth_;
  std::vector<AppraisalState> states_;
  AppraisalCells cells_;
  std::vector<int> inputs_;
  std::vector<float> values_;
};

}  // namespace gux
