// "setting KEY TYPE DEFAULT read|read-written", one line per key in the table's order.

#include "fact_line.h"
#include "facts.h"

#include "settings/setting_keys.h"

void printSettingFacts(std::FILE *out) {
    for (const SettingKey &k : settingKeys)
        printFact(out, {"setting", k.key, settingTypeName(settingType(k)), k.fallback,
                        k.written ? "read-written" : "read"});
}
