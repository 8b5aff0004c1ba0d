// What the fuzz targets check of a model after each step, by reflection: a full text of its contents, and
// the invariants that every model keeps whatever was done to it.
#pragma once

#include <set>
#include <string>

#include <boost/uuid/uuid.hpp>

#include "framework/Model.h"

namespace fuzzing {

/// Every element reachable from the top level, in the order of the top level and of each containment, a
/// child two spaces in from its container: "[Property: ]Class UUID name=value ...". It shows every stored
/// property that is no containment and no end of a container: a value in its text form ("unset" for an
/// unset optional), a reference as its target's uuid, a many-valued one in brackets. The members of an
/// unordered property are sorted by uuid, so that the text says nothing of their storage order.
std::string dump(const rk::zero::Model& model);

/// What is broken in `model`, or the empty text where nothing is:
/// - containment is a tree: each element is reached once, its container and containing property are the
///   ones it is reached through, top-level elements have none, and the model holds no other element (a
///   proxy that a containment keeps apart until it resolves is none of its members);
/// - every reference whose property has an opposite is named back by the other end;
/// - every key of the maps of a System and of a Block is the key of the element stored under it.
/// A containment resolves a proxy in place and attaches nothing, so it may come to list an element that
/// stands elsewhere. Such an entry is accepted, as no member, only for an element whose uuid is in
/// `proxied`: the uuids that proxies were made for.
std::string brokenInvariant(const rk::zero::Model& model, const std::set<boost::uuids::uuid>& proxied = {});

}  // namespace fuzzing
