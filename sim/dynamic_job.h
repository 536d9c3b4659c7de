#pragma once
// The dynamic job a tester asks the controller to run (MID 0140), checked the
// way the controller takes it apart.
#include <string_view>

namespace vantrel::sim {

// Components carry a batch counter in this revision.
inline constexpr int kCountedComponentsRevision = 999;

// Fields 01 (4 digits), 02 (the name, 25 characters) and 03 (the component
// count, 2 digits); field 04 with exactly that many components, each
// "cc:ppp:a:bb:mm;" (with ":nn" before the ';' in revision 999); fields 05 to
// 19, one digit each but 12 (4), 13 (5) and 14 (4); and nothing after them.
bool IsDynamicJob(std::string_view data, int revision);

}  // namespace vantrel::sim
