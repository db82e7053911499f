// Where the help key F1 leads on each screen that has help text: a topic of the help file
// and its page. resources/help/screens.txt lists the same places for the help's writers; a
// test holds the two together.
#pragma once

#include <array>

#include "platform/screen.h"

namespace gux::help {

enum class HelpScreen {
  kTablesMenu,
  kTableDestination,  // the destination menu of the tables, and its file prompts
  kReportsMenu,
  kReportDestination,
  kVariableChoice,  // the List of Variables, the variable prompts and the range dialog
  kChart,
  kMatrix,
  kChartAndMatrixFiles,  // the prompts of saving a matrix or a chart
  kFleetTable,           // the fleet table's screen and its editor
};

struct ScreenHelp {
  HelpScreen screen;
  const char* name;  // as screens.txt names it
  HelpPlace place;
};

inline constexpr std::array<ScreenHelp, 9> kScreenHelp{{
    {HelpScreen::kTablesMenu, "tables-menu", {11, 1}},
    {HelpScreen::kTableDestination, "table-destination", {11, 2}},
    {HelpScreen::kReportsMenu, "reports-menu", {10, 1}},
    {HelpScreen::kReportDestination, "report-destination", {10, 2}},
    {HelpScreen::kVariableChoice, "variable-choice", {11, 6}},
    {HelpScreen::kChart, "chart", {11, 9}},
    {HelpScreen::kMatrix, "matrix", {11, 10}},
    {HelpScreen::kChartAndMatrixFiles, "chart-and-matrix-files", {11, 11}},
    {HelpScreen::kFleetTable, "fleet-table", {11, 12}},
}};

constexpr HelpPlace help_place_of(HelpScreen screen) {
  for (const ScreenHelp& s : kScreenHelp) {
    if (s.screen == screen) return s.place;
  }
  return {};
}

// The help of a page of the main screen (F7, and F1 at its line prompts): input pages 1-9
// by their topics (pages 7 and 8 share the coefficients topic), result pages 1-3 the first
// page of the results topic, result pages 4-6 its second.
inline constexpr int kResultsTopic = 23;
constexpr HelpPlace input_page_help(int page) {
  constexpr std::array<int, 9> kTopics{15, 16, 17, 18, 19, 20, 21, 21, 22};
  return {kTopics[page - 1], 1};
}
constexpr HelpPlace result_page_help(int page) {
  return {kResultsTopic, page <= 3 ? 1 : 2};
}

}  // namespace gux::help
