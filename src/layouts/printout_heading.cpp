/*
 * Builds the heading lines as strings and sends each through the same tab, print and line end, so
 * they share one margin and the caller continues on a fresh line.
 */
#include "layouts/printout_heading.h"

#include "core/program_version.h"
#include "layouts/destination_document.h"

namespace gux {

void write_printout_heading(TextChannel& out, const std::string& title, std::string_view name,
                            int underscores) {
  // A banner shorter than 40 characters is taken whole.
  const std::string banner = std::string(kProgramBanner).substr(0, 40);
  for (const std::string& text :
       {std::string(20, ' ') + banner, std::string(), title, std::string(),
        "__ " + std::string(name) + " " + std::string(size_t(underscores), '_')}) {
    out.tab(kPrinterMargin);
    out.print(text);
    out.line_end();
  }
}

}  // namespace gux
