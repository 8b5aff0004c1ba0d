// compare-models as a user runs it: what it prints for two files, and how it exits.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

const std::string HEAD = R"(<?xml version="1.0" encoding="UTF-8"?>
<model xmlns="https://vemora.example/rk0/compTestModel/20171023">
)";
const std::string TAIL = "</model>\n";

const std::string SYSTEM_ID = "5d1e0c52-8c1b-5f6e-9d43-2a7b6c0e9f10";
const std::string TYPE_ID = "c7a9e0d4-11f2-5b38-8e6a-90d3b5f4a217";
const std::string REFERENCE_ID = "9b2f4c6a-3e1d-5a70-b8c9-0d4e6f1a2b3c";

/// A System with one signal of the unit `unit`, and whatever `more` adds.
std::string system(const std::string& unit, const std::string& more = "") {
  // The texts go into the XML as they are, so a caller writes its own entities, such as `&quot;`.
  // The Variable has no uuid, which is why the output calls it by its name "speed". `more` follows
  // it in the file, yet a Reference is printed first.
  return HEAD + "  <System uuid=\"" + SYSTEM_ID + "\">\n" +
         "    <Variable class=\"Signal\" Name=\"speed\" Direction=\"OUTPUT\">\n" + "      <Type uuid=\"" +
         TYPE_ID + "\" NumericType=\"double\" Unit=\"" + unit + "\"/>\n" + "    </Variable>\n" + more +
         "  </System>\n" + TAIL;
}

std::string reference(const std::string& url) {
  return "    <Reference uuid=\"" + REFERENCE_ID + "\" URL=\"" + url + "\"/>\n";
}

// What one run of the program left: its exit status, or -1 if it did not exit normally, and the
// full text of both output streams.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class CompareModels : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& content) {
    return folder_.write(name, content);
  }

  // Runs the program through the shell. The arguments are not quoted, so a row may carry a
  // redirection of its own, such as `>/dev/full`.
  Outcome run(const std::string& arguments) {
    // A pipe opened for reading carries standard output only, so standard error takes the way
    // through a file.
    const std::string errPath = (folder_.path() / "stderr").string();
    const std::string command = std::string(COMPARE_MODELS) + " " + arguments + " 2>" + errPath;
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string out;
    char buffer[BUFSIZ];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
    // Waits for the program to end, so the error file is complete before it is read below. The
    // pipe has been read to its end by then, so the program cannot hang on a full one.
    const int status = pclose(pipe);
    std::ifstream errFile(errPath);
    std::string err((std::istreambuf_iterator<char>(errFile)), std::istreambuf_iterator<char>());
    // The raw status from `pclose` also encodes how the process ended, so the exit code has to be
    // extracted from it. The -1 matches no expected status.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, err};
  }

  support::TempFolder folder_{"compare_models"};
};

TEST_F(CompareModels, PrintsTheMergedTreesAndExitsAsDiffDoes) {
  // The status is 0 without differences and 1 with some, even where unchanged nodes are printed.
  // The level lines count left/right nodes below the root: in the first row level 0 has the
  // Variable on the left, and the Reference and the Variable on the right, hence 1/2. Level 1 has
  // Type on the left, and URL and Type on the right.
  const struct {
    const char* what;
    std::string left;
    std::string right;
    const char* options;
    int status;
    std::string out;
  } cases[] = {
      {"a changed unit and an added reference", system("m/s"), system("km/h", reference("shared.dict")), "",
       1,
       // A System's properties come in name order.
       "~ System \"" + SYSTEM_ID + "\"\n" + "  + Reference \"" + REFERENCE_ID + "\"\n" +
           "    + URL: \"shared.dict\"\n"
           "  ~ Variable \"speed\"\n"
           "    ~ Type \"" +
           TYPE_ID + "\"\n" +
           "      ~ Unit: \"m/s\" -> \"km/h\"\n"
           "\n"
           "level 0: 1/2 different, 0/0 same\n"
           "level 1: 1/2 different, 0/0 same\n"
           "level 2: 1/1 different, 0/0 same\n"},
      {"the type is hidden", system("m/s"), system("km/h"), "--ignore-hidden", 0, "no differences\n"},
      {"the same file", system("m/s"), system("m/s"), "", 0, "no differences\n"},
      {"control characters, quotes and backslashes are escaped",
       system("m/s", reference("a&#x9b;[2J&#x7f;&quot;\\")), system("m/s", reference("b")), "", 1,
       "~ System \"" + SYSTEM_ID + "\"\n" + "  ~ Reference \"" + REFERENCE_ID + "\"\n" +
           "    ~ URL: \"a\\u009b[2J\\u007f\\\"\\\\\" -> \"b\"\n"
           "\n"
           "level 0: 1/1 different, 0/0 same\n"
           "level 1: 1/1 different, 0/0 same\n"},
      {"roots of different classes", HEAD + "  <Dictionary uuid=\"" + REFERENCE_ID + "\"/>\n" + TAIL,
       HEAD + "  <System uuid=\"" + SYSTEM_ID + "\"/>\n" + TAIL, "", 1,
       "- Dictionary \"" + REFERENCE_ID + "\"\n+ System \"" + SYSTEM_ID + "\"\n\n"},
      {"unchanged nodes kept", HEAD + "  <Dictionary uuid=\"" + REFERENCE_ID + "\" Path=\"a\"/>\n" + TAIL,
       HEAD + "  <Dictionary uuid=\"" + REFERENCE_ID + "\" Path=\"a\"/>\n" + TAIL, "--include-unchanged", 0,
       "= Dictionary \"" + REFERENCE_ID + "\"\n  = Path: \"a\"\n\nlevel 0: 0/0 different, 1/1 same\n"},
      {"two empty models", HEAD + TAIL, HEAD + TAIL, "--include-unchanged", 0, "no differences\n"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    // One test object serves all the rows, so both files are written anew for each.
    const std::string left = write("left.xml", row.left);
    const std::string right = write("right.xml", row.right);
    // Empty options only leave an extra space, which the shell skips.
    const Outcome result = run(std::string(row.options) + " " + left + " " + right);
    EXPECT_EQ(result.out, row.out);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, row.status);
  }
}

// Status 2 keeps a failure apart from the 1 that means the files differ.
TEST_F(CompareModels, AnErrorGoesToStandardErrorWithStatus2) {
  const std::string good = write("good.xml", system("m/s"));
  const std::string bad = write("bad.xml", HEAD + "  <System Colour=\"red\"/>\n" + TAIL);
  const std::string missing = (folder_.path() / "missing.xml").string();
  // The last row sends the output to a device on which every write fails as if the disk were full,
  // so the comparison itself succeeds and only the printing fails.
  const struct {
    std::string arguments;
    std::string err;
  } cases[] = {
      {good + " " + bad,
       "compare-models: " + bad + ":3:3: the class \"System\" has no property \"Colour\"\n"},
      {missing + " " + good, "compare-models: " + missing + ": no such file\n"},
      {good,
       "compare-models: two files are needed, not 1\n"
       "usage: compare-models [--ignore-hidden] [--include-unchanged] LEFT RIGHT\n"},
      {"--everything " + good + " " + good,
       "compare-models: unknown option \"--everything\"\n"
       "usage: compare-models [--ignore-hidden] [--include-unchanged] LEFT "
       "RIGHT\n"},
      {good + " " + good + " >/dev/full", "compare-models: the result cannot be written\n"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.arguments);
    const Outcome result = run(row.arguments);
    // Nothing may reach standard output, not even the usage text, which follows an error on the
    // other stream.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, row.err);
    EXPECT_EQ(result.status, 2);
  }
  // Help that was asked for is a result, not an error: it goes to standard output with status 0.
  const Outcome help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: compare-models"), std::string::npos);
}

}  // namespace
