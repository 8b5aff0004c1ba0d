/*
 * Checks how a host structure becomes an element builder: its fields give property values, a
 * metaClass field may choose the class, and a structure that cannot be used is refused while the
 * model is still empty. createBuilderFromStruct only prepares the builder; the element exists once
 * create is called on it. The last test covers the reading of identifiers from host texts.
 */
#include <gtest/gtest.h>

#include "Lamps.h"
#include "scripting/ElementBinding.h"
#include "scripting/StructBuilder.h"
#include "support/HostValues.h"
#include "support/Raises.h"

namespace {

using namespace rk::zero;
using hv::detail::createBuilderFromStruct;
using lamps::Meta;
using support::number;
using support::text;

class StructBuilder : public testing::Test {
 protected:
  // The fixture is built anew for each test, so each has an empty model of its own; the count of 0
  // checked further down depends on that.
  Model model = Model::create();
};

TEST_F(StructBuilder, FieldsGiveTheInitialValues) {
  const vaArray initial = vaCreateStruct({{"label", text("desk")},
                                          {"lit", vaCreateLogicalScalar(true)},
                                          {"power", vaCreateInt32Scalar(40)},
                                          {"tags", vaArray(vaArray::Strings{u"a", u"b"})}});
  const ModelElement element = createBuilderFromStruct(initial, 0, model, Meta::get().lamp)->create();
  const lamps::Lamp lamp = lamps::lampOf(element);
  ASSERT_TRUE(lamp);
  EXPECT_EQ(lamp->label, u"desk");
  // lit and power are optional, so their presence is checked before they are read. power was given
  // as the int32 40 and is held as the real 40.0.
  EXPECT_TRUE(lamp->lit && *lamp->lit);
  EXPECT_TRUE(lamp->power && *lamp->power == 40.0);
  EXPECT_EQ(lamp->tags.values(), (std::vector<std::u16string>{u"a", u"b"}));
}

TEST_F(StructBuilder, ClassFieldChoosesAConcreteClassThatFits) {
  const vaArray initial = vaCreateStruct({{"metaClass", text("scriptTest.Lamp")}, {"label", text("x")}});
  // The caller asks for the abstract Shape, which could not be built. The metaClass field replaces
  // it with Lamp and is not itself looked up as a property.
  const ModelElement element = createBuilderFromStruct(initial, 0, model, Meta::get().shape)->create();
  EXPECT_EQ(element->getMetaClass(), Meta::get().lamp);
}

TEST_F(StructBuilder, BadStructureIsRefusedBeforeAnythingIsMade) {
  // One row of two records that share the field "label", with one list of cells for each record.
  const vaArray two(1, 2,
                    vaArray::Records{{"label"}, {vaArray::Cells{text("a")}, vaArray::Cells{text("b")}}});
  // The class passed in matters as much as the structure: the empty structure fails because
  // nothing replaces the abstract Shape, and Crate fails because it is no Shape.
  const struct {
    const char* what;
    vaArray structure;
    meta::Class metaClass;
  } cases[] = {
      {"unknown field", vaCreateStruct({{"colour2", text("x")}}), Meta::get().lamp},
      {"unknown class", vaCreateStruct({{"metaClass", text("scriptTest.Nothing")}}), Meta::get().lamp},
      {"abstract class", vaCreateStruct({{"metaClass", text("scriptTest.Shape")}}), Meta::get().shape},
      {"abstract by default", vaCreateStruct({}), Meta::get().shape},
      {"class that does not fit", vaCreateStruct({{"metaClass", text("scriptTest.Crate")}}),
       Meta::get().shape},
      {"class name that is no text", vaCreateStruct({{"metaClass", number(1)}}), Meta::get().lamp},
      {"two records", two, Meta::get().lamp},
      {"no structure", text("label"), Meta::get().lamp},
      {"element that is no object", vaCreateStruct({{"neighbour", number(1)}}), Meta::get().lamp},
  };
  for (const auto& row : cases) {
    // create is not called, so the error has to come from createBuilderFromStruct itself.
    EXPECT_EQ(support::raisedBy([&] { createBuilderFromStruct(row.structure, 0, model, row.metaClass); }),
              "InvalidValue")
        << row.what;
  }
  EXPECT_EQ(model->getElementCount(), 0U);
}

TEST_F(StructBuilder, IdentifiersAreReadFromTexts) {
  const std::string canonical = "7c1d2e3f-0000-4000-8000-0000000000ab";
  const auto found = hv::detail::extractUuid(text(canonical));
  ASSERT_TRUE(found);
  // The last two digits of the text, ab, are the last of the sixteen bytes, so the bytes follow
  // the order of the text.
  EXPECT_EQ(found->data[15], 0xab);
  EXPECT_TRUE(hv::detail::extractUuid(vaArray(vaArray::Strings{u"7C1D2E3F-0000-4000-8000-0000000000AB"})));
  // A text that is too short, empty or one digit too long, a number and an empty array each give
  // an empty result, not an error.
  for (const vaArray& bad : {text("7c1d2e3f"), text(""), number(1), vaArray(), text(canonical + "0")}) {
    EXPECT_FALSE(hv::detail::extractUuid(bad)) << support::shown(bad);
  }
}

}  // namespace
