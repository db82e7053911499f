#include "network/appraisal_programme.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace gux {

namespace {

using Point = ProgrammeFrontiers::Point;

// The NPV per capital of the increment from `from` to `to`; infinite for one that costs
// no capital (only the first increment of a section can).
double steepness(const Point& from, const Point& to) {
  const double capital = to.capital - from.capital;
  if (capital <= 0) return INFINITY;
  return (to.npv - from.npv) / capital;
}

}  // namespace

int best_alternative(std::span<const AlternativeValue> alternatives) {
  int best = -1;
  double best_npv = 0;
  for (size_t k = 0; k < alternatives.size(); ++k) {
    const AlternativeValue& a = alternatives[k];
    if (!a.failed && a.npv > best_npv) {
      best = int(k);
      best_npv = a.npv;
    }
  }
  return best;
}

void ProgrammeFrontiers::add_section(std::span<const AlternativeValue> alternatives) {
  first_.push_back(points_.size());
  Point start{0, 0, -1};
  for (size_t k = 0; k < alternatives.size(); ++k) {
    const AlternativeValue& a = alternatives[k];
    if (a.failed || a.capital > 0 || !(a.npv > 0)) continue;
    if (start.alternative < 0 || a.npv > start.npv ||
        (a.npv == start.npv && a.capital < start.capital)) {
      start = {a.capital, a.npv, int(k)};
    }
  }
  if (start.alternative >= 0) points_.push_back(start);

  // The points that cost more and earn more than the start, by capital, the larger NPV
  // and then the first alternative ahead.
  scratch_.clear();
  for (size_t k = 0; k < alternatives.size(); ++k) {
    const AlternativeValue& a = alternatives[k];
    if (!a.failed && a.capital > start.capital && a.npv > start.npv) {
      scratch_.push_back({a.capital, a.npv, int(k)});
    }
  }
  std::sort(scratch_.begin(), scratch_.end(), [](const Point& a, const Point& b) {
    if (a.capital != b.capital) return a.capital < b.capital;
    if (a.npv != b.npv) return a.npv > b.npv;
    return a.alternative < b.alternative;
  });
  // The upper concave frontier from the start: a point is dropped when it earns no more
  // than one left of it (dominated) or when the next point is steeper from it than it is
  // from the one before (under the frontier).
  const size_t begin = points_.size();
  const auto last = [&]() -> const Point& {
    return points_.size() > begin ? points_.back() : start;
  };
  for (const Point& p : scratch_) {
    if (p.npv <= last().npv) continue;
    while (points_.size() > begin) {
      const Point& before = points_.size() > begin + 1 ? points_[points_.size() - 2] : start;
      if (steepness(points_.back(), p) <= steepness(before, points_.back())) break;
      points_.pop_back();
    }
    points_.push_back(p);
  }
}

std::span<const Point> ProgrammeFrontiers::frontier(size_t s) const {
  const size_t end = s + 1 < first_.size() ? first_[s + 1] : points_.size();
  return std::span<const Point>(points_).subspan(first_[s], end - first_[s]);
}

Programme choose_programme(const ProgrammeFrontiers& frontiers, double budget) {
  Programme programme;
  programme.choice.assign(frontiers.sections(), -1);

  // Each section's next increment waits in the queue; a section's own increments come in
  // frontier order, and the steepest of all is taken next.
  struct Next {
    double steepness;
    size_t section;
    size_t step;
  };
  const auto later = [](const Next& a, const Next& b) {
    if (a.steepness != b.steepness) return a.steepness < b.steepness;
    return a.section > b.section;
  };
  std::priority_queue<Next, std::vector<Next>, decltype(later)> queue(later);
  const Point base{0, 0, -1};
  const auto push = [&](size_t s, size_t step) {
    const std::span<const Point> points = frontiers.frontier(s);
    if (step < points.size()) {
      queue.push({steepness(step == 0 ? base : points[step - 1], points[step]), s, step});
    }
  };
  for (size_t s = 0; s < frontiers.sections(); ++s) push(s, 0);

  double spent = 0;
  while (!queue.empty()) {
    const Next next = queue.top();
    queue.pop();
    const std::span<const Point> points = frontiers.frontier(next.section);
    const Point& from = next.step == 0 ? base : points[next.step - 1];
    const Point& to = points[next.step];
    const double cost = to.capital - from.capital;
    // Within the rounding of the sum, so that increments of 1.1 and 2.2 fit a budget of 3.3.
    const double slack = 1e-12 * (std::abs(spent) + std::abs(cost) + std::abs(budget));
    if (spent + cost - budget > slack) continue;  // skipped: the section is closed
    spent += cost;
    programme.choice[next.section] = to.alternative;
    push(next.section, next.step + 1);
  }

  for (size_t s = 0; s < frontiers.sections(); ++s) {
    const std::span<const Point> points = frontiers.frontier(s);
    for (const Point& p : points) {
      if (p.alternative == programme.choice[s]) {
        programme.capital += p.capital;
        programme.npv += p.npv;
      }
    }
  }
  return programme;
}

}  // namespace gux
