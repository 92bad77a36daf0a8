// Class names as the kit's log lines print them: unqualified, without namespaces.
#pragma once

#include <string>
#include <typeinfo>

namespace QuobbleKit {

/// "GameManager" for game::GameManager; template arguments are kept.
std::string UnqualifiedTypeName(const std::type_info& type);

}  // namespace QuobbleKit
