/*
 * Checks how a package cuts a dotted name into its own name and its parent's, and how registering
 * a package makes the parents that are missing. Registered packages are found through a static
 * lookup, so the second test can check them by name.
 */
#include <gtest/gtest.h>

#include "objects/XobPackage.h"
#include "scripting/EmptyParentPackage.h"

namespace {

using rk::zero::hv::EmptyParentPackage;

TEST(EmptyParentPackage, DottedNameIsCutAtItsLastDot) {
  // Without a dot the whole text is the name and the parent is empty; with a dot at the end, as in
  // "x.", the name is empty and the parent is "x".
  const struct {
    const char* dotted;
    const char* name;
    const char* parent;
  } cases[] = {{"compTestModel", "compTestModel", ""}, {"a.b.c", "c", "a.b"}, {"", "", ""}, {"x.", "", "x"}};
  for (const auto& row : cases) {
    const EmptyParentPackage package(row.dotted);
    EXPECT_EQ(package.getName(), row.name) << row.dotted;
    EXPECT_EQ(package.getParentName(), row.parent) << row.dotted;
  }
}

TEST(EmptyParentPackage, MissingParentsAreMadeAndPresentOnesKeepTheirContent) {
  xobs::XobPackage& deep = (new EmptyParentPackage("outer.middle.inner"))->registerPackage();
  EXPECT_EQ(deep.getFullName(), "outer.middle.inner");
  EXPECT_NE(xobs::XobPackage::getPackage("outer"), nullptr);
  EXPECT_NE(xobs::XobPackage::getPackage("outer.middle"), nullptr);
  EXPECT_EQ(xobs::XobPackage::getPackage("outer.middle.inner"), &deep);

  (new EmptyParentPackage("outer.side"))->registerPackage();
  // The same address as before: the second registration has to reuse "outer", since a fresh one in
  // its place would lose "middle" and what is below it.
  EXPECT_EQ(xobs::XobPackage::getPackage("outer.middle.inner"), &deep);
  EXPECT_NE(xobs::XobPackage::getPackage("outer.side"), nullptr);
}

}  // namespace
