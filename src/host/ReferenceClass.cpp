/*
 * Registers the host class of Reference: its URL as a property that can be read and set, and two
 * hidden methods that take or give the URL as text in another form.
 */
#include "host/HandleClass.h"
#include "model/CompTestModel.h"

namespace compTestModel::hv {

template <>
void registerClass<Reference>(xobs::XobPackage& package) {
  HandleClass<Reference>::registerClass(package, [](Members<Reference>& m) {
    m.property<&ReferenceImpl::getURL, &ReferenceImpl::setURL>("URL");
    m.method("setURLInGenericForm", MethodFlags::Hidden, "void", {"XobsFactoryString scalar"},
             [](xobs::XobCall& call) {
               const Reference self = detail::methodReceiver<Reference>(call);
               // The signature's only argument is read from input 1, not 0.
               self->setURLInGenericForm(xobs::factory::extractString(call.input(1)));
               // Declared void, so the call reports no outputs.
               call.outputCount = 0;
             });
    m.method("getURLInNativeForm", MethodFlags::Hidden, "XobsFactoryString scalar", {},
             [](xobs::XobCall& call) {
               const Reference self = detail::methodReceiver<Reference>(call);
               detail::giveResult(call, [&] { return vaCreateString_UTF16(self->getURLInNativeForm()); });
             });
  });
}

}  // namespace compTestModel::hv
