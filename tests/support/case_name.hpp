#pragma once
// The name each case of a parameterised test shows: its own `name`. A function object rather than
// a lambda in the instantiation, whose parameter would shadow the one of GoogleTest's macro.
#include <string>

namespace horalux::testing {

struct CaseName {
  template <class ParamInfo>
  std::string operator()(const ParamInfo& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace horalux::testing
