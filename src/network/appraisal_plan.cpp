/*
 * Lays out an appraisal's columns once and then writes each section's lines from that layout.
 * plan_appraisal fixes the order, and appraisal_header and append_appraisal_lines both walk the
 * same plan, so header and cells stay aligned. A column carries the kind of its value and, where
 * needed, a member pointer or an index, which the line writer resolves against the row and the
 * alternative. Text is appended to the caller's string, so lines of many sections can gather in
 * one buffer.
 */
#include "network/appraisal_plan.h"

#include <charconv>
#include <cmath>

#include "core/json_writer.h"
#include "core/number_format.h"
#include "network/section_costing.h"

namespace gux {

namespace {

struct Figure {
  const char* name;
  double AppraisalFigures::*figure;
};
// The order here is the order of the figure columns in the output; a figure added here reaches
// both formats without other changes.
constexpr Figure kFigures[] = {
    {"pv_user_benefit", &AppraisalFigures::pv_user_benefit},
    {"pv_operating_saving", &AppraisalFigures::pv_operating_saving},
    {"pv_time_saving", &AppraisalFigures::pv_time_saving},
    {"pv_maintenance_saving", &AppraisalFigures::pv_maintenance_saving},
    {"pv_residual", &AppraisalFigures::pv_residual},
    {"pv_capital", &AppraisalFigures::pv_capital},
    {"npv", &AppraisalFigures::npv},
    {"bcr", &AppraisalFigures::bcr},
    {"npv_cost_ratio", &AppraisalFigures::npv_cost_ratio},
    {"irr", &AppraisalFigures::irr},
    {"fyrr", &AppraisalFigures::fyrr},
    {"switch_benefits", &AppraisalFigures::switch_benefits},
    {"switch_capital", &AppraisalFigures::switch_capital},
};

// Has static storage because best_name returns a reference to it.
const std::string kBase = "base";

}  // namespace

AppraisalPlan plan_appraisal(const SectionColumns& base, const AppraisalOptions& options) {
  AppraisalPlan plan;
  plan.format = options.sections.format;
  plan.columns.push_back({"id", AppraisalValue::kId});
  for (size_t k = 0; k < base.keep_columns.size(); ++k) {
    // Two indexes are at work: keep_columns[k] finds the name in the base's header, while k itself
    // is the place in a row's kept cells.
    plan.columns.push_back(
        {base.names[size_t(base.keep_columns[k])], AppraisalValue::kKeep, nullptr, int(k)});
  }
  plan.columns.push_back({"alternative", AppraisalValue::kAlternative});
  for (const Figure& figure : kFigures) {
    plan.columns.push_back({figure.name, AppraisalValue::kFigure, figure.figure});
  }
  plan.columns.push_back({"best", AppraisalValue::kBest});
  plan.columns.push_back({"error", AppraisalValue::kError});
  return plan;
}

std::string appraisal_header(const AppraisalPlan& plan) {
  if (plan.format == SectionsFormat::kJsonLines) return {};
  std::string out;
  for (const AppraisalPlanColumn& column : plan.columns) {
    // An empty string marks the first column, which works because that column's name, "id", is not
    // empty.
    if (!out.empty()) out += ',';
    out += csv_string(column.name);
  }
  out += "\r\n";
  return out;
}

void append_figure(std::string& out, double value) {
  // NaN and infinity append nothing, which leaves the csv cell empty.
  if (!std::isfinite(value)) return;
  char buffer[64];
  if (!fits_float(value)) {
    // A sum of many figures (or a budget) beyond single precision: the double.
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    return;
  }
  const float nearest = float(value);
  const float size = std::abs(nearest);
  // Fixed notation for 0 and sizes from 1e-4 up to 1e15, which also keeps the text well within the
  // buffer. So 300000 gives "300000", while 0.00005 takes the shortest form, "5e-05".
  const bool plain = nearest == 0 || (size >= 1e-4f && size < 1e15f);
  const auto result =
      plain ? std::to_chars(buffer, buffer + sizeof buffer, nearest, std::chars_format::fixed)
            : std::to_chars(buffer, buffer + sizeof buffer, nearest);
  out.append(buffer, result.ptr);
}

const std::string& best_name(std::span<const std::string> alternatives,
                             const SectionAppraisal& appraisal) {
  // A negative index stands for the base. The result refers into `alternatives` or to kBase, so it
  // must not outlive the names.
  return appraisal.best() < 0 ? kBase : alternatives[size_t(appraisal.best())];
}

void append_appraisal_lines(const AppraisalPlan& plan, const SectionRow& row,
                            std::span<const std::string> alternatives,
                            const SectionAppraisal& appraisal, std::string& out) {
  const std::string& best = best_name(alternatives, appraisal);
  for (size_t a = 0; a < appraisal.alternatives(); ++a) {
    const AlternativeAppraisal& alternative = appraisal.alternative(a);
    // A failed alternative shows its failure; one that succeeded shows the reasons its figures
    // carry, which may be empty.
    const std::string& error =
        alternative.failed() ? alternative.error : alternative.figures.reasons;
    const auto figure = [&](const AppraisalPlanColumn& column) {
      // A failed alternative's figures are not read: NaN takes their place, which append_figure
      // turns into an empty cell.
      return alternative.failed() ? NAN : alternative.figures.*column.figure;
    };
    // Returns a reference, so no cell is copied. Both writers handle kFigure before calling this,
    // so in practice only kError reaches the final return.
    const auto text = [&](const AppraisalPlanColumn& column) -> const std::string& {
      switch (column.value) {
        case AppraisalValue::kId:
          return row.id;
        case AppraisalValue::kKeep:
          return row.kept[size_t(column.keep)];
        case AppraisalValue::kAlternative:
          return alternatives[a];
        case AppraisalValue::kBest:
          return best;
        case AppraisalValue::kFigure:
        case AppraisalValue::kError:
          break;
      }
      return error;
    };
    if (plan.format == SectionsFormat::kJsonLines) {
      JsonWriter json(out);
      json.begin_object();
      for (const AppraisalPlanColumn& column : plan.columns) {
        json.key(column.name);
        if (column.value == AppraisalValue::kFigure) {
          json.number(float(figure(column)));
        } else if (column.value == AppraisalValue::kError && error.empty()) {
          json.null();
        } else {
          json.utf8_string(text(column));
        }
      }
      json.end_object().end_line();
      continue;
    }
    bool first = true;
    for (const AppraisalPlanColumn& column : plan.columns) {
      // A flag rather than out.empty(), since `out` may already hold earlier lines.
      if (!first) out += ',';
      first = false;
      if (column.value == AppraisalValue::kFigure) {
        // An empty error writes no text, but its comma is already out, so each line keeps the
        // header's number of cells.
        append_figure(out, figure(column));
      } else if (column.value != AppraisalValue::kError || !error.empty()) {
        out += csv_string(text(column));
      }
    }
    out += "\r\n";
  }
}

}  // namespace gux
