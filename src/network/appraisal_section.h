// One section appraised over the analysis period: the base and each alternative run
// through the model for every vehicle and every year whose roughness differs, and each
// alternative's user benefits, net benefit stream and figures against the base. The
// buffers are kept from one section to the next.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/data_set.h"
#include "network/appraisal_programme.h"
#include "network/appraisal_streams.h"
#include "network/appraisal_years.h"

namespace gux {

struct AppraisalPeriod {
  double discount_rate = 0;  // a fraction, real
  int years = 1;
};

// One state of a section, the base or an alternative, as its row gives it.
struct AppraisalState {
  // Each vehicle's data set with the state's cells applied; V4 is the roughness of year 1.
  std::vector<DataSet> vehicles;
  double length = 0;            // km
  std::vector<double> traffic;  // each vehicle's AADT in year 1
  std::vector<double> growth;   // each vehicle's traffic growth, a fraction a year
  RoughnessProgression progression;
  AgencyCosts agency;
};

// One alternative against the base, summed over the vehicles.
struct AlternativeAppraisal {
  // Where the model refused a run of the alternative or of the base in some year, the
  // first such year, the vehicle and why; or the money column beyond single precision
  // (see overflowing_money). The alternative then has no figures.
  std::string error;
  AgencyCosts increment;
  BenefitStream benefits;
  AppraisalFigures figures;

  bool failed() const { return !error.empty(); }
};

class SectionAppraisal {
 public:
  // Appraises each of states[1..] against states[0], the base. Each state has a data set,
  // a traffic and a growth for each of `vehicle_names`.
  void appraise(std::span<const AppraisalState> states, std::span<const std::string> vehicle_names,
                const AppraisalPeriod& period);

  int years() const { return years_; }
  size_t alternatives() const { return alternatives_.size(); }
  const AlternativeAppraisal& alternative(size_t a) const { return alternatives_[a]; }
  // The alternative with the largest positive NPV, or -1 for the base.
  int best() const { return best_; }

  // The year-by-year detail for an audit of the figures (t from 1): each vehicle's
  // roughness and traffic in each state, and its trip costs and benefits in each
  // alternative that did not fail.
  float roughness(size_t state, size_t vehicle, int t) const {
    return lane(state, vehicle).roughness[size_t(t - 1)];
  }
  double traffic(size_t state, size_t vehicle, int t) const {
    return lane(state, vehicle).traffic[size_t(t - 1)];
  }
  const VehicleYear& flow(size_t alternative, size_t vehicle, int t) const {
    return flows_[(alternative * vehicles_ + vehicle) * size_t(years_) + size_t(t - 1)];
  }

 private:
  // One vehicle in one state.
  struct Lane {
    std::vector<float> roughness;  // of each year
    std::vector<double> traffic;   // of each year
    YearRuns runs;
    size_t first = 0;     // where its runs start in inputs_
    std::string refusal;  // why the model cannot run it in any year, before any run
  };
  const Lane& lane(size_t state, size_t vehicle) const {
    return lanes_[state * vehicles_ + vehicle];
  }
  std::string state_error(size_t state, std::span<const std::string> vehicle_names) const;

  int years_ = 0;
  size_t vehicles_ = 0;
  std::vector<Lane> lanes_;          // by state, then vehicle
  std::vector<InputVector> inputs_;  // the runs first, then vectors kept for a larger section
  std::vector<ResultVector> results_;
  std::vector<UnitCosts> costs_;  // of each run
  std::vector<int> failures_;
  std::vector<AlternativeAppraisal> alternatives_;
  std::vector<VehicleYear> flows_;  // by alternative, vehicle and year
  std::vector<AlternativeValue> values_;
  int best_ = -1;
};

}  // namespace gux
