/*
 * Asks for confirmation before a vehicle class's defaults are collected, and acts on the answer.
 * Heading, note and box are drawn from top to bottom, and the question is then placed inside the
 * box. Acceptance collects the defaults and changes the page; a refusal just resets the chosen
 * class.
 */
#include "shell/collect_defaults_screen.h"

#include "core/defaults_table.h"
#include "platform/box_drawing.h"
#include "platform/colours.h"
#include "platform/line_prompt.h"
#include "shell/page_screen.h"
#include "shell/prompt_area.h"

namespace gux {

namespace {

// Rows 1 to 4: the banner, the report title and the page and mode boxes of page 2.
void draw_heading(App& app) {
  Screen& screen = app.screen;
  screen.color(colour::kWhite, colour::kBlack);
  screen.cls();
  screen.color(colour::kBlack, colour::kLightGrey);
  screen.print(kProgramBanner);
  screen.color(colour::kWhite, colour::kBlack);
  screen.newline();
  screen.newline();
  screen.print(app.data.title);
  screen.newline();

  screen.color(colour::kRed, colour::kBlack);
  draw_horizontal_rule(screen, 4, 1, 79);
  draw_page_boxes(screen, true, 2);
}

void draw_note(Screen& screen) {
  // Ten lines from row 5 put the word Note on row 8 and the text on rows 10 to 12, clear of the
  // box that starts at row 18.
  screen.locate(5, 1);
  for (const char* line :
       {"", "", "", " Note:", "",
        "       This option collects the default vehicle characteristics (D's) and",
        "sets to zero the remaining vehicle data.  After collecting the default values,",
        "enter the remaining required data using the Input or Modify options.", "", ""}) {
    screen.print(line);
    screen.newline();
  }
}

void draw_question_box(Screen& screen) {
  draw_box_frame(screen, 18, 15, 20, 66, BoxLine::kDouble);
}

}  // namespace

void collect_defaults_dialog(App& app, int c) {
  Screen& screen = app.screen;
  draw_heading(app);
  draw_note(screen);
  draw_question_box(screen);

  screen.color(colour::kYellow, colour::kBlack);
  // Row 19 is the inside of the box; the question's 36 characters fill columns 24 to 59, which
  // leaves 60 to 65 for the answer.
  screen.locate(19, 24);
  const bool accepted = answered_yes(line_prompt(screen, "Continue with this procedure? (Y/N) "));
  screen.color(colour::kWhite, colour::kBlack);

  if (!accepted) {
    // Declining forgets the class; the inputs, V(13) among them, stay as they were.
    app.data.chosen_class = 0;
    return;
  }
  collect_defaults(app.data, c);
  app.shell.input_page = 2;
}

}  // namespace gux
