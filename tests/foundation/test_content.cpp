/*
 * Builds a content folder on disk for a test. Each template's JSON file is written when it is
 * added, while its name waits in a per-folder list in memory until Write saves the lists as index
 * files.
 */
#include "tests/foundation/test_content.h"

#include <fstream>

namespace mma::test {

TestContent& TestContent::Template(const std::string& folder, const std::string& name, Json values) {
    std::filesystem::create_directories(dir_.path() / folder);
    std::ofstream(dir_.path() / folder / (name + ".json")) << values.dump(2);
    auto& index = indexes_[folder];
    // A folder's first entry finds null here, so its list starts as an array.
    if (index.is_null()) index = Json::array();
    index.push_back(Json{{"name", name}});
    return *this;
}

TestContent& TestContent::Item(const std::string& folder, const std::string& name, Json values) {
    values["prefab"] = "Item";
    return Template(folder, name, std::move(values));
}

void TestContent::Write() {
    for (const auto& [folder, index] : indexes_) std::ofstream(dir_.path() / folder / "index.json") << index.dump(2);
}

}  // namespace mma::test
