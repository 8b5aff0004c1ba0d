// Writes the two result trees of a comparison as one list of lines, a line for each pair of nodes, so that
// the tests can spell out what they expect. A line is the mark, then the node:
//
//   "= name id"          an element node without difference ("~" different, "-" left only, "+" right only)
//   "~ name=val -> val"  a leaf whose texts differ; the arrow and the right text only where both sides have
//   it
//
// Children are indented two spaces. Where the trees leave lock-step the text says so: "!" marks two nodes
// whose difference flags disagree, and a line "! children L/R" two child lists of different lengths.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "comparison/RK0Snippet.h"

namespace tree_text {

using Lines = std::vector<std::string>;

Lines render(const std::shared_ptr<rk0Comparison::RK0Snippet>& left,
             const std::shared_ptr<rk0Comparison::RK0Snippet>& right);

/// The same with each node's children in sorted order, for runs whose order of siblings may differ.
Lines renderSorted(const std::shared_ptr<rk0Comparison::RK0Snippet>& left,
                   const std::shared_ptr<rk0Comparison::RK0Snippet>& right);

}  // namespace tree_text
