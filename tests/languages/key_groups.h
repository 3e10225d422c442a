#pragma once

#include <QStringList>
#include <vector>

namespace velmora {

/// Keys that stand in the same tables. The tables grew at different times, and their gaps show in English.
struct KeyGroup {
    const char* purpose;
    QStringList languages;
    QStringList keys;
};

/// Every text key of every table, each translated key in exactly one group. Site links are not among them.
std::vector<KeyGroup> keyGroups();

}  // namespace velmora
