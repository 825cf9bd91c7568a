// Every case of the table, once per host: Hosts/EndToEnd.Case/Standin, .../Wine, .../Wine64 and
// .../Desktop.
#include "end_to_end.h"

INSTANTIATE_TEST_SUITE_P(Hosts, EndToEnd,
                         testing::Values(&STANDIN_HOST, &WINE_HOST, &WINE64_HOST, &DESKTOP_HOST),
                         [](const testing::TestParamInfo<const Host *> &info) {
                             return std::string(info.param->name);
                         });
