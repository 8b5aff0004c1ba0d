/*
 * Checks that `builderFactoryOf` yields a factory for a class that names a `Builder` type and a
 * null pointer for one that does not. The factory is then called twice for one model to show that
 * each call makes a separate, empty builder.
 */
#include <memory>

#include <gtest/gtest.h>

#include "framework/ElementBuilder.h"
#include "framework/Model.h"
#include "metapackage/BuilderFactory.h"

namespace metapackage_test {
namespace {

/// A builder that makes nothing, and keeps the model that it was made for.
class SketchBuilder : public rk::zero::ElementBuilder {
 public:
  // Sizes the set of property bits, which the test expects to start with none set.
  static constexpr std::size_t propertyBits = 3;
  explicit SketchBuilder(const rk::zero::Model& model) : ElementBuilder(model, propertyBits) {}
  rk::zero::meta::Class getMetaClass() const override { return rk::zero::ModelElement::metaClass(); }

 protected:
  rk::zero::ModelElement doCreate(bool /*suppress*/, const boost::uuids::uuid& /*uuid*/) override {
    return {};
  }
};

struct Concrete {
  using Builder = SketchBuilder;
};

// Has no nested `Builder`, and this alone makes `builderFactoryOf` answer null.
struct Abstract {};

TEST(BuilderFactories, MakeANewEmptyBuilderOfAConcreteClassForTheModel) {
  constexpr compTestModel::BuilderFactory factory = compTestModel::builderFactoryOf<Concrete>();
  ASSERT_NE(factory, nullptr);
  const rk::zero::Model model = rk::zero::Model::create();
  // Both builders stay alive together, so comparing their addresses shows that they are distinct
  // objects.
  const std::unique_ptr<rk::zero::ElementBuilder> first = factory(model);
  const std::unique_ptr<rk::zero::ElementBuilder> second = factory(model);
  ASSERT_NE(dynamic_cast<SketchBuilder*>(first.get()), nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->getModel(), model);
  EXPECT_TRUE(first->getSetPropertyBits().none());

  EXPECT_EQ(compTestModel::builderFactoryOf<Abstract>(), nullptr);
}

}  // namespace
}  // namespace metapackage_test
