// What the network commands (sections, appraise) share on the command line: their
// sections files opened to be read twice, the progress line, and the words of their
// options (kept columns, jobs, the numbers whose rules are the job's, the vehicles' names).
#pragma once

#include <cstddef>
#include <fstream>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace gux::calc {

// A sections file, opened to be read twice: a file as it is; standard input ("-") spooled
// to a temporary file first, so that a wrong line is still found before any output. A
// directory or a FIFO is refused with a message that says so.
class SectionsSource {
 public:
  // A failure to read it names it.
  explicit SectionsSource(const std::string& name);

  std::istream& stream() { return stream_; }
  // Its name in messages: "standard input" for -, as every command calls it.
  const std::string& name() const { return name_; }

 private:
  void open(const std::string& name);
  void spool_standard_input();

  std::string name_;
  std::ifstream stream_;
};

// "costed 8192 of 1000000 sections" over itself on a terminal, cleared at the end; `verb`
// says what is done to the sections.
class ProgressLine {
 public:
  explicit ProgressLine(const char* verb = "costed");
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  bool shown() const { return shown_; }
  void show(long done, long total);

 private:
  const char* verb_;
  bool shown_;
  size_t width_ = 0;
};

// "road,district": the names of the columns to keep.
std::vector<std::string> column_list(const std::string& list);

// A whole number from 1 to 1024; anything else is a usage error saying so.
int job_count(const std::string& text);

// A number for the job's options, whose rule is the job's own; a usage error when the
// text is not a number.
double option_value(std::string_view option, const std::string& text);

// Two vehicle files known by the same name in aadt.NAME columns are a usage error.
void require_distinct_names(const std::vector<std::string>& files);

}  // namespace gux::calc
