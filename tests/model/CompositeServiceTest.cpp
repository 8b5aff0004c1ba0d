/*
 * Checks CompositeService elements in a real Model: which description writes count as commits,
 * when a proxy among the owned elements gives way to the real element, what becomes of a proxy
 * whose owner is destroyed, and how equal names are accepted. Each test creates its own Model, so
 * no element or count carries over. Writes are counted by handing a Counter to an Observing in an
 * inner block, after the starting value is set. The proxy tests clear the model part of a
 * persistent id and ask the model for that id.
 */
#include <string>

#include <boost/optional.hpp>
#include <gtest/gtest.h>

#include "ModelTesting.h"
#include "support/Raises.h"

namespace compTestModel {
namespace {

using namespace test;
using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::ModelElementImpl;
using rk::zero::Value;
using P = MetaPosition;
using Text = boost::optional<std::u16string>;

TEST(CompositeService, AnnouncesADescriptionOnlyWhereItChanges) {
  struct Case {
    Text from;
    Text to;
    std::size_t commits;
  };
  // An empty string is a value, not the lack of one: going from none to u"" counts one commit,
  // while writing u"d" over u"d" counts none.
  const Case cases[] = {
      {boost::none, boost::none, 0},
      {boost::none, std::u16string(u"d"), 1},
      {std::u16string(u"d"), std::u16string(u"d"), 0},
      {std::u16string(u"d"), std::u16string(u"e"), 1},
      {std::u16string(u"d"), boost::none, 1},
      {boost::none, std::u16string(), 1},
  };
  const auto& description = property(P::CompositeServiceDescription);
  for (const Case& c : cases) {
    const Model model = Model::create();
    const CompositeService service = CompositeService::create(model);
    service->setDescription(c.from);
    Counter counter;
    {
      Observing observing(model, counter);
      service->setDescription(c.to);
    }
    EXPECT_EQ(counter.commits, c.commits);
    EXPECT_TRUE(service->getDescription() == c.to);
    // bool(c.to) asks whether a string is present, not whether it has characters, so the row
    // ending in u"" expects true here.
    EXPECT_EQ(service->hasPropertyValue(description, PUBLIC), bool(c.to));
    const Value read = service->getPropertyValue(description, PUBLIC);
    if (c.to) {
      EXPECT_EQ(read.getValue<std::u16string>(), *c.to);
    } else {
      // An unset description reads back as a Value with a null payload, so this branch looks at
      // the payload instead of asking for a string.
      EXPECT_EQ(read.getPayload(), nullptr);
    }
    // What reads back writes back, and changes nothing.
    service->setPropertyValue(description, read, PUBLIC);
    EXPECT_TRUE(service->getDescription() == c.to);
  }
}

TEST(CompositeService, ResolvesItsOwnedElementsOnlyWhenReadByReflection) {
  const Model model = Model::create();
  const CompositeService service = CompositeService::create(model);
  const Signal signal = Signal::create(model);
  rk::zero::ProxyId id = signal->getPersistentProxyId();
  id.model = boost::none;
  const ModelElement proxy = model->getProxy(id, Signal::metaClass());
  ASSERT_TRUE(proxy.getImpl() && proxy->isProxy());
  {
    // Resolution is suspended for the insertion because signal lives in this same model and could
    // take the proxy's place; the test needs the proxy itself in the collection.
    rk::zero::ResolutionSuspender suspended(*model.getImpl());
    service->getOwnedElement().push_back(Service(proxy));
  }
  const auto entries = [&] { return service->getOwnedElement().getAllValuesAndProxies(); };
  ASSERT_EQ(entries().size(), 1u);
  EXPECT_EQ(entries().front().getImpl(), proxy.getImpl());

  // The results of both reads are dropped; what counts is their effect on the collection. Under
  // NO_PROXY_RESOLVE the entry stays the proxy, while the PUBLIC read swaps in signal at the same
  // place, so the size stays 1.
  service->getPropertyValue(property(P::CompositeServiceOwnedElement), ModelElementImpl::NO_PROXY_RESOLVE);
  EXPECT_EQ(entries().front().getImpl(), proxy.getImpl());
  service->getPropertyValue(property(P::CompositeServiceOwnedElement), PUBLIC);
  ASSERT_EQ(entries().size(), 1u);
  EXPECT_EQ(entries().front().getImpl(), signal.getImpl());
}

TEST(CompositeService, LetsAProxyThatItOwnsGoWithItselfSoThatAnotherCanTakeIt) {
  const Model model = Model::create();
  rk::zero::ProxyId id = Signal::create(model)->getPersistentProxyId();
  // No element goes by this id, so the proxy has nothing to resolve to and stays a proxy
  // throughout.
  id.first = u"not-loaded";
  id.model = boost::none;
  const ModelElement proxy = model->getProxy(id, Signal::metaClass());
  ASSERT_TRUE(proxy.getImpl() && proxy->isProxy());
  {
    const CompositeService first = CompositeService::create(model);
    first->getOwnedElement().push_back(Service(proxy));
    EXPECT_RAISES(nothing, first->destroy());
  }
  // The service is gone for good; the proxy names no container.
  EXPECT_TRUE(proxy->isAlive());
  // The null container is what leaves the proxy free to be pushed into a second service below.
  EXPECT_EQ(proxy->container(), nullptr);
  const CompositeService next = CompositeService::create(model);
  EXPECT_RAISES(nothing, next->getOwnedElement().push_back(Service(proxy)));
  EXPECT_EQ(next->getOwnedElement().getAllValuesAndProxies().size(), 1u);
}

TEST(CompositeService, HasTheEmptyKeyAndTakesAnyNameOrIdentifier) {
  const Model model = Model::create();
  const CompositeService outer = CompositeService::create(model);
  outer->setName(std::string("n"));
  outer->setIdentifier("i");
  const auto create = [&] {
    CompositeService::Builder builder(model);
    name(builder, std::string("n"), "i");
    return outer->createIntoOwnedElement(builder);
  };
  const Service inner = create();
  // A second with the same Name and Identifier in the same sequence is taken as well.
  const Service twin = create();
  EXPECT_NE(twin.getImpl(), inner.getImpl());
  // createIntoOwnedElement hands back a Service, so inner goes through ModelElement to be used as
  // a CompositeService.
  for (const CompositeService& each : {outer, CompositeService(ModelElement(inner))}) {
    EXPECT_EQ(each->identifier(), u"");
    EXPECT_EQ(each->getQualifiedIdentifier(), "");
  }
  CompositeService(ModelElement(twin))->setName(boost::none);
  EXPECT_EQ(outer->getOwnedElement().size(), 2u);
  // The clone is refused with an empty handle, not an exception, even into the service's own
  // model.
  EXPECT_FALSE(outer->clone(model));
}

}  // namespace
}  // namespace compTestModel
