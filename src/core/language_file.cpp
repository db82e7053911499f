#include "core/language_file.h"

#include "platform/failure.h"

namespace gux {

std::string language_file_name(const std::vector<std::string>&) { return "GUX.EN"; }
LabelTables read_language_file(const std::filesystem::path&) { throw Failure(53); }

}  // namespace gux
