// How a network command (sections, appraise) ends once its job has run, its lines out:
// a sections file that failed to read, then the count of the lines that failed, each an
// error with exit status 1.
#pragma once

#include <string>

#include "network_arguments.h"

namespace gux::calc {

// A read error of `source` during the job fails as EIO, naming it.
void require_read_without_error(SectionsSource& source);

// "3 of 40 section runs failed (see the error column)" when any of `lines` failed; `what`
// names the lines.
void report_failed_lines(long failed, long lines, const std::string& what);

}  // namespace gux::calc
