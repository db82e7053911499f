/*
 * Runs the cost model for saved vehicles over the user's road and sums their costs weighted by
 * traffic. compute_fleet makes one FleetRun, takes the vehicles in list order and asks for the
 * total last. The sums build up inside the run, while each vehicle's inputs and results overwrite
 * the shared data set.
 */
#include "analyses/fleet_runs.h"

#include <cmath>
#include <exception>

#include "core/defaults_table.h"
#include "model/cost_model.h"
#include "platform/failure.h"

namespace gux {

namespace {

// A sum that left single precision would put an infinity in the table.
float checked_sum(float sum) {
  if (!std::isfinite(sum)) throw Failure(failure_code::kOverflow);
  return sum;
}

}  // namespace

FleetRun::FleetRun(DataSet& data)
    : data_(data), kept_(data), exceptions_(std::uncaught_exceptions()) {}

FleetRun::~FleetRun() {
  // More exceptions in flight than at construction means this scope is being left by a failure.
  // Comparing with the stored count instead of 0 stays right when a run is created during another
  // unwinding.
  if (std::uncaught_exceptions() > exceptions_) data_ = kept_;
}

FleetRow FleetRun::take(const FleetVehicle& vehicle) {
  data_.title = vehicle.file.title;
  for (int i = kFleetFirstInput; i <= kFleetLastInput; ++i) data_.v(i) = vehicle.file.v(i);
  data_.chosen_class = data_.v(13);
  road_dependent_refresh(data_);
  run_cost_model(data_.v, data_.r);
  for (int k = 1; k <= 12; ++k) {
    // T(k) gathers R(12 + k), so T(1) is the total cost from R(13). With R(13) = 500 and an ADT of
    // 200, it grows by 0.5 x 200 = 100.
    t_[size_t(k - 1)] = checked_sum(t_[size_t(k - 1)] + data_.r(12 + k) / 1000.0f * vehicle.adt);
  }
  FleetRow row;
  for (int k = 0; k < 11; ++k) row.shares[size_t(k)] = data_.r(26 + k);
  row.daily_cost = data_.r(13) / 1000.0f * vehicle.adt;
  row.speed = data_.r(12);
  return row;
}

FleetTotal FleetRun::total() const {
  FleetTotal total;
  total.daily_cost = t_[0];
  // Without a vehicle taken (or with costs of 0) there is nothing to share out.
  if (t_[0] != 0) {
    // T(1) = 400 and T(2) = 100 give a first share of 25.
    for (int k = 2; k <= 12; ++k) total.shares[size_t(k - 2)] = t_[size_t(k - 1)] * 100 / t_[0];
  }
  total.speed = data_.r(12);
  return total;
}

FleetTable compute_fleet(DataSet& data, std::span<const FleetVehicle> vehicles) {
  FleetRun run(data);
  FleetTable table;
  for (const FleetVehicle& vehicle : vehicles) table.rows.push_back(run.take(vehicle));
  table.total = run.total();
  return table;
}

float adt_total(std::span<const FleetVehicle> vehicles) {
  float sum = 0;
  for (const FleetVehicle& vehicle : vehicles) sum = checked_sum(sum + vehicle.adt);
  return sum;
}

}  // namespace gux
