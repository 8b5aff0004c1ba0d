// The 21 host classes of the package "compTestModel", in the order in which the package registers them:
// the 19 handle classes by the byte order of their names, then the two enumeration classes.
#pragma once

#include "model/Enumerations.h"
#include "model/Handles.h"
#include "objects/XobPackage.h"

namespace compTestModel::hv {

/// Adds the host class of T to the package; each class's source defines its own.
template <class T>
void registerClass(xobs::XobPackage& package);

template <>
void registerClass<AbstractParameter>(xobs::XobPackage&);
template <>
void registerClass<Block>(xobs::XobPackage&);
template <>
void registerClass<Breakpoint>(xobs::XobPackage&);
template <>
void registerClass<CompositeService>(xobs::XobPackage&);
template <>
void registerClass<Data>(xobs::XobPackage&);
template <>
void registerClass<DataStore>(xobs::XobPackage&);
template <>
void registerClass<DataType>(xobs::XobPackage&);
template <>
void registerClass<Dictionary>(xobs::XobPackage&);
template <>
void registerClass<Element>(xobs::XobPackage&);
template <>
void registerClass<Function>(xobs::XobPackage&);
template <>
void registerClass<Interface>(xobs::XobPackage&);
template <>
void registerClass<LookupTable>(xobs::XobPackage&);
template <>
void registerClass<Parameter>(xobs::XobPackage&);
template <>
void registerClass<Reference>(xobs::XobPackage&);
template <>
void registerClass<Service>(xobs::XobPackage&);
template <>
void registerClass<Signal>(xobs::XobPackage&);
template <>
void registerClass<State>(xobs::XobPackage&);
template <>
void registerClass<System>(xobs::XobPackage&);
template <>
void registerClass<Variable>(xobs::XobPackage&);
template <>
void registerClass<Access>(xobs::XobPackage&);
template <>
void registerClass<Direction>(xobs::XobPackage&);

/// Registers them all, in that order.
void registerClasses(xobs::XobPackage& package);

}  // namespace compTestModel::hv
