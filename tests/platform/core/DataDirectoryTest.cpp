/*
 * Checks that the default data folder follows XDG_DATA_HOME and is created, with the variable
 * pointed at a temporary folder meanwhile.
 */
#include "platform/core/DataDirectory.h"
#include "platform/core/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace pm::platform {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv() can invalidate getenv()'s pointer. An empty
        // value counts as set, so the destructor restores it instead of unsetting the variable.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectory, IsThePerUserFolderUnderXdgDataHomeAndExists) {
    testing::TempDir home;
    ScopedEnvironment xdg("XDG_DATA_HOME", home.path().string());

    const auto folder = defaultDataDirectory();

    EXPECT_EQ(folder, home.path() / "Pastamill" / "pastamill");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace pm::platform
