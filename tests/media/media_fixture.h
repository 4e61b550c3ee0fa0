// A world on the media tests' own content.
#pragma once

#include <filesystem>

#include "platform/core/resources.h"
#include "tests/support/world_fixture.h"

namespace mma::test {

class MediaTest : public WorldTest {
protected:
    MediaTest() {
        nextSettings().contentFolder = std::filesystem::path(__FILE__).parent_path() / "content";
        Reopen();
    }
    Resources& res() { return world().Get<Resources>(); }
};

}  // namespace mma::test
