/*
 * Hands a loaded title and input vector over to the data set; the contents arrive by value, so the
 * title is moved out while the fixed-size vector is copied.
 */
#include "files/data_file.h"

#include "platform/failure.h"

namespace gux {

std::string format_data_file(const std::string&, const InputVector&) { return {}; }
DataFileContents parse_data_file(std::string_view) { throw Failure(62); }
DataFileContents read_data_file(const std::filesystem::path&) { throw Failure(53); }
void write_file_atomically(const std::filesystem::path&, std::string_view) {}
std::string with_default_extension(const std::string& name) { return name; }
void apply_loaded_data(DataSet& data, DataFileContents contents) {
  data.title = std::move(contents.title);
  data.v = contents.v;
}

}  // namespace gux
