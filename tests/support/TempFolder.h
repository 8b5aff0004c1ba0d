// A folder of the running test's own under the system's temporary folder, and the files that the test writes
// into it. The folder goes, with all that it holds, when the TempFolder does: a fixture that keeps one as a
// member has a fresh folder for each test.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace support {

class TempFolder {
 public:
  /// `program` names the test program. The folder's name adds the process and the test, so that programs
  /// and tests run at once never share a folder.
  explicit TempFolder(const std::string& program) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = program + '_' + std::to_string(::getpid());
    if (test != nullptr) name += std::string("_") + test->test_suite_name() + '_' + test->name();
    // A parameterised test's names hold slashes.
    std::replace(name.begin(), name.end(), '/', '_');
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  /// A new file that holds `bytes`, named by the number of files written before it; its path.
  std::string write(const std::string& bytes) {
    return write("file" + std::to_string(++files_) + ".xml", bytes);
  }

  /// The file `name` of the folder, made anew to hold `bytes`; its path.
  std::string write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file.string();
  }

 private:
  std::filesystem::path path_;
  int files_ = 0;
};

}  // namespace support
