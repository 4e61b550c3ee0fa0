// Content written into a temporary folder by a test: folders with their index and templates.
#pragma once

#include <map>
#include <string>

#include "platform/core/resources.h"
#include "tests/support/world_fixture.h"

namespace mma::test {

class TestContent {
public:
    const std::filesystem::path& path() const { return dir_.path(); }
    // A template `name` in `folder`, its JSON values as given (with the "prefab" key).
    TestContent& Template(const std::string& folder, const std::string& name, Json values);
    // An item template ("Item" prefab) with its SkinScript values.
    TestContent& Item(const std::string& folder, const std::string& name, Json values = Json::object());
    // Writes the index files; call once after the last entry.
    void Write();

private:
    TempFolder dir_;
    std::map<std::string, Json> indexes_;
};

}  // namespace mma::test
