// Which alternative to build on each section: the best one section by section, and the
// network's programme within a budget for the works in year 0.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace gux {

// One alternative of a section, as its increment over the base.
struct AlternativeValue {
  double capital = 0;  // the capital increment
  double npv = 0;
  bool failed = false;  // its line is an error: it is never chosen
};

// The alternative chosen where money is no object: the one with the largest positive
// NPV, ties to the first; -1 (the base) where none has a positive NPV.
int best_alternative(std::span<const AlternativeValue> alternatives);

// The section's frontiers, a few numbers a section. A section's points are the base at
// (capital 0, NPV 0) and its alternatives. Its frontier starts at the base, or, where
// some alternative costs no more capital than the base and has a positive NPV, at the
// one of those with the largest NPV (ties: the smaller capital, then the first). From
// there it follows the upper concave frontier of the points to the right of it: each
// point costs more and earns more than the one before, points dominated by another or
// under the frontier dropped, points on a straight part kept.
class ProgrammeFrontiers {
 public:
  struct Point {
    double capital;  // of the alternative, over the base
    double npv;
    int alternative;
  };

  // Adds the next section, by its alternatives in command-line order.
  void add_section(std::span<const AlternativeValue> alternatives);
  size_t sections() const { return first_.size(); }
  // Section s's frontier after the base, in order.
  std::span<const Point> frontier(size_t s) const;

 private:
  std::vector<Point> points_;
  std::vector<size_t> first_;  // where each section's points start in points_
  std::vector<Point> scratch_;
};

// The programme: at most one alternative a section, by incremental NPV per capital. The
// increments from point to point of every frontier are taken network-wide, steepest
// first (one that costs no capital first of all; ties by section order), as long as the
// capital spent stays within the budget; an increment that does not fit is skipped and
// its section's later increments are closed, and the walk goes on. The greedy choice is
// the best for budgets it exhausts exactly, not for every budget.
struct Programme {
  std::vector<int> choice;  // per section: the alternative, or -1 for the base
  double capital = 0;       // the capital increments chosen, summed
  double npv = 0;
};

Programme choose_programme(const ProgrammeFrontiers& frontiers, double budget);

}  // namespace gux
